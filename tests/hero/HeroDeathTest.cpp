/*
 * Follows a hero from Die to its revive, or to staying dead. With a heart left, the heart is paid
 * one second after death, the controls return 0.2 s later and the hero comes back at three
 * seconds. With none, the continue panel opens at 1.5 s and its answer decides. The tests set the
 * heart count before the death and look shortly before and after a deadline, so the Seconds calls
 * within a test add up and their order matters. The last suite checks what Die returns and what it
 * logs.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/HeartManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CheckPoint.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "hero/SafePointManager.h"
#include "services/AnalyticsManager.h"
#include "ui/ContinuePanel.h"

namespace tovarra::test {
namespace {

// The two points are five units apart, so x alone tells which of them a revive used.
constexpr eng::Vec2 kStart{-2.0f, 0.0f};
constexpr eng::Vec2 kPost{3.0f, 0.0f};

class HeroDeathTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-8.0f, 8.0f, 0.0f);
    }
    // Follows the instance without a check, so the panel must already exist when this is called.
    ContinuePanel& Panel() { return *ContinuePanel::Instance(); }
    // Walks the hero away from its start, so a revive there is visible.
    void WalkAway(PlayerController& hero) {
        for (int step = 0; step < 25; ++step) {
            hero.OnMoveRight();
            Steps(1);
        }
        hero.OnStop();
        Steps(2);
        // A fatal check inside a helper leaves just the helper; the calling test still runs on,
        // with the failure recorded.
        ASSERT_GT(hero.GetPos().x, kStart.x + 1.0f);
    }
};

// The waits add up to 0.98, 1.02, 1.26 and 2.96 seconds after death, which puts them around the
// payment at 1.0, the controls at 1.2 and the revive at 3.0.
TEST_F(HeroDeathTest, WithAHeartLeftTheHeroPaysOneAndRevivesAtItsStart) {
    PrefInfo::SetHeart(2);
    PlayerController& hero = SpawnHero(0, kStart);
    Settle(hero);
    WalkAway(hero);
    hero.Die("die");
    EXPECT_TRUE(hero.isDead);
    EXPECT_FALSE(controls->isActive);
    Seconds(0.98f);
    EXPECT_EQ(HeartManager::currentHeart(), 2) << "the heart is spent one second after death";
    Seconds(0.04f);
    EXPECT_EQ(HeartManager::currentHeart(), 1);
    EXPECT_TRUE(AnalyticsManager::WasSent("LOSEHEART_004"));
    Seconds(0.24f);
    EXPECT_TRUE(controls->isActive) << "controls come back 0.2 s after the heart is paid";
    EXPECT_TRUE(hero.isDead);
    Seconds(1.7f);
    EXPECT_TRUE(hero.isDead) << "back only three seconds after death";
    // Stops on the first step that finds the hero alive. It revives one unit above the point and
    // then falls, so further steps would spoil the height checked below.
    for (int step = 0; step < 10 && hero.isDead; ++step) {
        Steps(1);
    }
    ASSERT_FALSE(hero.isDead);
    EXPECT_NEAR(hero.GetPos().x, kStart.x, 0.01f);
    EXPECT_NEAR(hero.GetPos().y, kStart.y + 1.0f, 0.05f);
    EXPECT_EQ(Panel().setUpCount, 0);
}

struct RevivePointCase {
    const char* name;
    bool hasSafePointManager;
    bool passedCheckPoint;
    // The point itself; the one unit of lift is added where the result is checked.
    eng::Vec2 expected;
};

class RevivePointTest : public HeroDeathTest,
                        public ::testing::WithParamInterface<RevivePointCase> {};

TEST_P(RevivePointTest, RevivesOneUnitAboveTheRightPoint) {
    const RevivePointCase& c = GetParam();
    PrefInfo::SetHeart(5);
    if (c.hasSafePointManager) {
        // The manager gets no set-up at all: its presence alone decides whether a check point
        // counts.
        world->CreateObject("SafePoints").AddComponent<SafePointManager>();
    }
    PlayerController& hero = SpawnHero(0, kStart);
    Settle(hero);
    if (c.passedCheckPoint) {
        eng::GameObject& post = world->CreateObject("CheckPoint");
        post.SetPosition(kPost);
        // Registered by hand, so the hero need not walk to the post and dies at its start in all
        // four cases.
        hero.RegisterCheckPoint(*post.AddComponent<CheckPoint>());
    }
    hero.Die("die");
    Seconds(3.0f);
    for (int step = 0; step < 10 && hero.isDead; ++step) {
        Steps(1);
    }
    ASSERT_FALSE(hero.isDead);
    EXPECT_NEAR(hero.GetPos().x, c.expected.x, 0.01f);
    EXPECT_NEAR(hero.GetPos().y, c.expected.y + 1.0f, 0.05f);
}

// The post is used just in the row that has both a manager and a passed check point; the other
// three fall back to the start.
INSTANTIATE_TEST_SUITE_P(Points, RevivePointTest,
                         ::testing::Values(RevivePointCase{"NoManagerNoPost", false, false, kStart},
                                           RevivePointCase{"NoManagerPostIgnored", false, true,
                                                           kStart},
                                           RevivePointCase{"ManagerNoPost", true, false, kStart},
                                           RevivePointCase{"ManagerAndPost", true, true, kPost}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second hero dies 0.3 s after the first. At 1.44 s there is no panel yet, at 1.54 s there is
// one, and at 2.04 s, when the second hero's own 1.5 s are over as well, there is still one. The
// single answer then revives both and grants three hearts, not six.
TEST_F(HeroDeathTest, WithoutHeartsTwoDeadHeroesShareOneContinue) {
    PrefInfo::SetHeart(0);
    PlayerController& first = SpawnHero(0, kStart);
    PlayerController& second = SpawnHero(1, {2.0f, 0.0f});
    Settle(first);
    Settle(second);
    first.Die("die");
    Seconds(0.3f);
    second.Die("die1");
    Seconds(1.14f);
    EXPECT_EQ(Panel().setUpCount, 0) << "the panel opens 1.5 s after the first death";
    Seconds(0.1f);
    EXPECT_EQ(Panel().setUpCount, 1);
    Seconds(0.5f);
    EXPECT_EQ(Panel().setUpCount, 1) << "the second hero waits for the same answer";
    EXPECT_FALSE(controls->isActive);
    Panel().Answer(true);
    EXPECT_EQ(HeartManager::currentHeart(), 3) << "one continue, three hearts, once";
    Seconds(1.6f);
    EXPECT_FALSE(first.isDead);
    EXPECT_FALSE(second.isDead);
    EXPECT_TRUE(controls->isActive);
    EXPECT_EQ(HeartManager::currentHeart(), 3) << "a continue's revive costs no heart";
}

TEST_F(HeroDeathTest, ARefusedContinueLeavesBothHeroesDead) {
    PrefInfo::SetHeart(0);
    PlayerController& first = SpawnHero(0, kStart);
    PlayerController& second = SpawnHero(1, {2.0f, 0.0f});
    // Settling the first hero steps the whole world, so the second one comes down in the same
    // time.
    Settle(first);
    first.Die("die");
    second.Die("die");
    Seconds(1.6f);
    ASSERT_EQ(Panel().setUpCount, 1);
    Panel().Answer(false);
    Seconds(3.0f);
    EXPECT_TRUE(first.isDead);
    EXPECT_TRUE(second.isDead);
    EXPECT_EQ(HeartManager::currentHeart(), 0);
    // The controls are given back after a refusal too, although both heroes stay dead.
    EXPECT_TRUE(controls->isActive);
}

TEST_F(HeroDeathTest, ADeathAfterTheAnswerAsksAgain) {
    PrefInfo::SetHeart(0);
    PlayerController& hero = SpawnHero(0, kStart);
    Settle(hero);
    hero.Die("die");
    Seconds(1.6f);
    Panel().Answer(true);
    Seconds(1.6f);
    ASSERT_FALSE(hero.isDead);
    // The continue has just granted three hearts, so they are taken away again; otherwise the
    // second death would be paid with a heart and no panel would open.
    PrefInfo::SetHeart(0);
    hero.Die("die");
    Seconds(1.6f);
    // The count runs over the whole test, so 2 means one opening for each death.
    EXPECT_EQ(Panel().setUpCount, 2);
}

TEST_F(HeroDeathTest, AnAnswerArrivingAfterTheLevelWasRebuiltNeverTouchesTheOldHero) {
    PrefInfo::SetHeart(0);
    PlayerController& old = SpawnHero(0, kStart);
    Settle(old);
    old.Die("die");
    Seconds(1.6f);
    ASSERT_EQ(Panel().setUpCount, 1);
    // The rebuilt level: the waiting hero is gone, a new one stands at the start.
    world->Destroy(old.gameObject());
    // From here on, old refers to a destroyed hero and must not be used again.
    Steps(1);
    PlayerController& fresh = SpawnHero(0, kStart);
    Settle(fresh);
    // Where the new hero came to rest, so that a revive meant for the old one would show as a jump
    // away from it.
    const eng::Vec2 stood = fresh.GetPos();
    Panel().Answer(true);
    Seconds(2.0f);
    EXPECT_FALSE(fresh.isDead);
    EXPECT_NEAR(fresh.GetPos().x, stood.x, 0.01f) << "no revive moved the new hero";
    EXPECT_EQ(HeartManager::currentHeart(), 0) << "the hearts of a continue go to a waiting hero";
    EXPECT_FALSE(Panel().isOpen());
}

TEST_F(HeroDeathTest, AnInvincibleOrDeadHeroDoesNotDieAgain) {
    PrefInfo::SetHeart(3);
    PlayerController& hero = SpawnHero(0, kStart);
    Settle(hero);
    hero.isInvincible = true;
    hero.Die("die");
    EXPECT_FALSE(hero.isDead);
    hero.isInvincible = false;
    hero.Die("die_electric");
    // Comes in the same instant as the death before it. The first cause wins: the animation stays
    // "die_electric", and the hearts go from 3 to 2, not to 1.
    hero.Die("die1");
    EXPECT_EQ(hero.CurrentAnimation(), "die_electric");
    Seconds(1.1f);
    EXPECT_EQ(HeartManager::currentHeart(), 2) << "simultaneous hazards cost one heart";
}

TEST_F(HeroDeathTest, ADeadHeroIgnoresMoveCommands) {
    PlayerController& hero = SpawnHero(0, kStart);
    Settle(hero);
    hero.Die("die");
    hero.OnMoveRight();
    Steps(10);
    EXPECT_FALSE(hero.isMoving);
    EXPECT_NEAR(hero.GetRB()->velocity().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tovarra::test

namespace tovarra::test {
namespace {

class HeroDieReportTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-8.0f, 8.0f, 0.0f);
    }
    // Counts death events whatever their cause, so an unexpected one is noticed even under another
    // name.
    static int DeathEvents() {
        int count = 0;
        for (const std::string& event : AnalyticsManager::SentEvents()) {
            count += event.starts_with("DIE_") ? 1 : 0;
        }
        return count;
    }
};

// Die must return true exactly when it kills, and log the named cause just then. On level 4,
// "Arrow Trap 2" becomes DIE_004_Arrow_Trap_2.
TEST_F(HeroDieReportTest, SaysWhetherItKilledAndLogsTheNamedDeathOnlyThen) {
    struct Case {
        const char* what;
        bool invincible;
        bool alreadyDead;
        bool kills;
    };
    const Case cases[] = {{"a living hero", false, false, true},
                          {"an invincible hero", true, false, false},
                          {"a hero already dead", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event record is static and shared by the three cases, so without this a later case
        // would still see the death logged by the first.
        AnalyticsManager::ClearSentEvents();
        PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
        Settle(hero);
        hero.isInvincible = c.invincible;
        if (c.alreadyDead) {
            // A real death comes first, and its traces are then cleared so that the counts below
            // belong to the second call alone.
            ASSERT_TRUE(hero.Die("die"));
            AnalyticsManager::ClearSentEvents();
        }
        EXPECT_EQ(hero.Die("die", "Arrow Trap 2"), c.kills);
        EXPECT_EQ(AnalyticsManager::WasSent("DIE_004_Arrow_Trap_2"), c.kills);
        EXPECT_EQ(DeathEvents(), c.kills ? 1 : 0);
        // Removes this case's hero before the next one is spawned at the same spot.
        world->Destroy(hero.gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace tovarra::test
