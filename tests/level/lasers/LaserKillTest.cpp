// What a live laser trap does to what walks into it.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/HeroFixture.h"
#include "hero/PlayerController.h"
#include "level/ITrapVictim.h"
#include "level/LaserTrap.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

// Stands in for a goblin and keeps the animation name of each Die call, so a test can check both
// how often it was killed and with what.
class VictimProbe : public eng::Component, public ITrapVictim {
    TOVARRA_COMPONENT(VictimProbe)
public:
    void Die(const std::string& animationName) override { deaths.push_back(animationName); }
    std::vector<std::string> deaths;
};

// Built from the level number and the trap's name as SetUp sets them: 42 appears as 042, and the
// space in "Gate Laser" as an underscore. Changing either there means changing this too.
constexpr const char* kDeathEvent = "DIE_042_Gate_Laser";

class LaserKillTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        run->currentLevel = 42;
        MakeGround(-6.0f, 6.0f, 0.0f);
        eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "LaserTrap", nullptr);
        ASSERT_NE(object, nullptr);
        object->name = "Gate Laser";
        object->SetPosition({2.0f, 0.0f});
        trap = object->GetComponent<LaserTrap>();
    }
    // Looks for the exact event name in the static list of sent events, so a death reported under
    // another level or trap counts as 0.
    static int DeathEvents() {
        const std::vector<std::string>& sent = AnalyticsManager::SentEvents();
        return static_cast<int>(std::count(sent.begin(), sent.end(), kDeathEvent));
    }
    LaserTrap* trap = nullptr;
};

TEST_F(LaserKillTest, AHeroWalkingIntoTheBeamDiesAndTheTrapsDeathIsCountedOnce) {
    PlayerController& hero = SpawnHero(0, {2.0f, 0.0f});
    // The hero spawns inside the beam and is there for more than one step, so a trap that reported
    // every contact would be counted more than once.
    Steps(3);
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(DeathEvents(), 1);
}

TEST_F(LaserKillTest, AHeroTheBeamCannotKillIsNotCountedAsKilled) {
    struct Case {
        const char* name;
        bool invincible;
        bool alreadyDead;
    };
    for (const Case c : {Case{"shielded", true, false}, Case{"already dead", false, true}}) {
        SCOPED_TRACE(c.name);
        // The list outlives a round of the loop, so it is emptied to let each case count from 0.
        AnalyticsManager::ClearSentEvents();
        PlayerController& hero = SpawnHero(0, {-3.0f, 0.0f});
        // The hero starts clear of the beam at x = -3, so that its state can be set before the
        // first contact.
        Steps(2);
        hero.isInvincible = c.invincible;
        if (c.alreadyDead) {
            hero.Die("die");
        }
        hero.GetRB()->SetPosition({2.0f, 0.3f});
        Steps(3);
        // The shielded hero has to stay alive and the dead one stays dead, so the expected value
        // is the same flag that set the case up.
        EXPECT_EQ(hero.isDead, c.alreadyDead);
        EXPECT_EQ(DeathEvents(), 0);
        // Takes this hero out of the beam before the next round spawns another.
        hero.gameObject().SetActive(false);
    }
}

// The tag and collider sit on the child Body, while the component that can die is on its parent,
// so the trap has to find its victim further up from what it touched. Gravity is off to keep the
// body at beam height.
TEST_F(LaserKillTest, AGoblinWalkingIntoTheBeamDiesWithTheAnimationDie) {
    eng::GameObject& goblin = world->CreateObject("Goblin");
    auto* victim = goblin.AddComponent<VictimProbe>();
    eng::GameObject& body = world->CreateObject("Body", &goblin);
    body.tag = "Goblin";
    body.SetPosition({2.0f, 0.5f});
    body.AddComponent<eng::Rigidbody2D>()->SetGravityScale(0.0f);
    body.AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.8f});
    Steps(3);
    EXPECT_EQ(victim->deaths, (std::vector<std::string>{"die"}));
    EXPECT_EQ(DeathEvents(), 0) << "only heroes' deaths are counted";
}

TEST_F(LaserKillTest, ABeamSwitchedOffKillsNobodyThoughItStillShows) {
    eng::GameObject& lever = world->CreateObject("Lever");
    lever.tag = "Lever";
    // Lets the beam fade in fully, so there is light left to see once it is switched off.
    Seconds(1.2f);
    trap->OnActivated(lever);
    PlayerController& hero = SpawnHero(0, {2.0f, 0.0f});
    Steps(3);
    EXPECT_FALSE(hero.isDead);
    // Read after the same steps in which the hero stood in the beam, which shows that light and
    // deadliness end at different times.
    EXPECT_GT(trap->lr->startColor.a, 0.0f);
}

}  // namespace
}  // namespace tovarra::test
