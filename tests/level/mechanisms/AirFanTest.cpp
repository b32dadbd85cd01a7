// Fans: their wind ramps up and dies away as switches hold them, and it lifts a hero.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "../hazards/HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerController.h"
#include "level/AirFan.h"
#include "services/SettingPanel.h"

namespace tovarra::test {
namespace {

class AirFanTest : public HazardFixture {
public:
    // Reads a fan through the same path a level uses, with its resting state as an override;
    // restsOn replaces any such entry in extra. It then runs one step so that tests see a fan that
    // has started.
    AirFan& PlaceFan(bool restsOn, eng::Json extra = eng::Json::object()) {
        extra["AirFan.isActive"] = restsOn;
        eng::Json node = {{"name", "Fan"},
                          {"prefab", "AirFan"},
                          {"position", {0.0f, 0.0f}},
                          {"active", true},
                          {"overrides", std::move(extra)}};
        eng::GameObject* object = eng::SceneIO::ReadTree(*world, node, nullptr, "test level");
        if (object == nullptr || object->GetComponent<AirFan>() == nullptr) {
            // Throws because GoogleTest's fatal assertions work only in functions returning void,
            // and this one has to return a reference.
            throw std::runtime_error("the fan prefab did not load");
        }
        Steps(1);
        return *object->GetComponent<AirFan>();
    }
    // A plain object without a tag, which the fan treats as a holder that can let go again. Tests
    // that want a lever set the tag themselves.
    eng::GameObject& Plate(const char* name = "Plate") { return world->CreateObject(name); }
    static float FullForce(const AirFan& fan) { return fan.FullForce(); }
};

TEST_F(AirFanTest, AFanRestingOffIsStillAndSilentWithItsWindZoneOff) {
    AirFan& fan = PlaceFan(false);
    EXPECT_FALSE(fan.IsBlowing());
    EXPECT_FALSE(fan.bc->enabled());
    EXPECT_EQ(fan.CurrentForce(), 0.0f);
    // The resistance is a value of its own when stopped and becomes 1 at full speed, as the ramp
    // test checks.
    EXPECT_EQ(fan.Resistance(), AirFan::kStoppedResistance);
    EXPECT_FALSE(fan.audioSource->isPlaying());
}

TEST_F(AirFanTest, TheWindRampsUpShareByShareToItsFullForce) {
    AirFan& fan = PlaceFan(false);
    const float full = FullForce(fan);
    ASSERT_GT(full, 0.0f);
    fan.OnActivated(Plate());
    Steps(1);  // the routine waits one frame before it starts
    ASSERT_TRUE(fan.bc->enabled()) << "the wind zone comes on as the fan starts";
    // Each frame closes 8 % of the gap to the full force.
    for (int frame = 1; frame <= 40; ++frame) {
        Steps(1);
        // Closing 8 % of the remaining gap per frame leaves 0.92 of it, so after n frames the
        // force is full * (1 - 0.92^n): 8 % after one, about 15.4 % after two and about 96 % after
        // forty.
        const float expected = full * (1.0f - std::pow(1.0f - AirFan::kSpinUpRate, frame));
        // The force may lie anywhere between the values one frame earlier and one later, so the
        // test does not depend on whether a step and a frame line up exactly.
        const float earlier = full * (1.0f - std::pow(1.0f - AirFan::kSpinUpRate, frame - 1));
        const float later = full * (1.0f - std::pow(1.0f - AirFan::kSpinUpRate, frame + 1));
        EXPECT_GE(fan.CurrentForce(), earlier - 1e-3f)
            << "frame " << frame << ", about " << expected;
        EXPECT_LE(fan.CurrentForce(), later + 1e-3f) << "frame " << frame << ", about " << expected;
    }
    EXPECT_TRUE(fan.IsRamping());
    Seconds(2.5f);
    EXPECT_FALSE(fan.IsRamping()) << "the ramp ends once the stream is fully drawn";
    // Compared exactly, although closing a share of the gap only nears the full force: the ramp
    // has to finish on the value itself.
    EXPECT_EQ(fan.CurrentForce(), full);
    EXPECT_EQ(fan.Resistance(), 1.0f);
    EXPECT_NEAR(fan.lr->startColor.a, AirFan::kStreamAlpha, 0.002f);
}

// For a fan that rests on, being held means being switched off, so pressing the plate spins it
// down and letting go brings the wind back.
TEST_F(AirFanTest, AFanRestingOnThatAPlateHoldsSpinsDownAndComesBackWhenReleased) {
    AirFan& fan = PlaceFan(true);
    const float full = FullForce(fan);
    eng::GameObject& plate = Plate();
    fan.OnActivated(plate);
    Seconds(1.0f);
    // Taken partway through the spin-down: most of the force is gone, but the zone is still
    // enabled. The 3.5 s that follow let it finish.
    EXPECT_LT(fan.CurrentForce(), full * 0.2f);
    EXPECT_TRUE(fan.bc->enabled()) << "the wind dies away before the zone goes";
    Seconds(3.5f);
    EXPECT_FALSE(fan.bc->enabled());
    EXPECT_EQ(fan.CurrentForce(), 0.0f);
    EXPECT_FALSE(fan.audioSource->isPlaying());
    fan.OnReleased(plate);
    Seconds(3.0f);
    EXPECT_TRUE(fan.IsBlowing());
    EXPECT_EQ(fan.CurrentForce(), full);
}

// Both plates are registered as holders, and the fan goes back to resting off when the last one
// leaves, not the first.
TEST_F(AirFanTest, TwoPlatesKeepItSwitchedUntilBothLetGo) {
    AirFan& fan = PlaceFan(false);
    eng::GameObject& first = Plate("First");
    eng::GameObject& second = Plate("Second");
    fan.OnActivated(first);
    fan.OnActivated(second);
    Seconds(3.0f);
    fan.OnReleased(first);
    Seconds(4.0f);
    EXPECT_TRUE(fan.IsBlowing()) << "one plate still holds it";
    fan.OnReleased(second);
    Seconds(4.5f);
    EXPECT_FALSE(fan.IsBlowing());
}

// The fan keeps a lever as a holder, so a second call from the same one adds nothing and the fan
// stays on. A laser trap differs: it never stores the lever, and a repeated call switches it back.
TEST_F(AirFanTest, ALeverTurnsAFanOverOnceOnly) {
    AirFan& fan = PlaceFan(false);
    eng::GameObject& lever = Plate("Lever");
    lever.tag = "Lever";
    fan.OnActivated(lever);
    Seconds(3.0f);
    EXPECT_TRUE(fan.IsBlowing());
    fan.OnActivated(lever);
    Seconds(4.0f);
    EXPECT_TRUE(fan.IsBlowing()) << "a lever stays among the holders";
}

// The hero starts at 1.2, above the fan and the ground at 0, so getting past 2 takes lift. The
// upper bound shows that the climb ends.
TEST_F(AirFanTest, ItsWindLiftsAHeroStandingOverIt) {
    MakeGround(-4.0f, 4.0f, 0.0f);
    PlaceFan(true);
    PlayerController& hero = SpawnHero(0, {0.0f, 1.2f});
    Seconds(1.5f);
    EXPECT_GT(hero.GetPos().y, 2.0f) << "the hero rides the wind";
    EXPECT_LT(hero.GetPos().y, 7.0f) << "but not past the top of the stream";
}

TEST_F(AirFanTest, TheBladeTurnsOnlyWhileTheFanRuns) {
    AirFan& fan = PlaceFan(true);
    // Gives the index of the blade frame being shown, or -1 if none is; should several be enabled,
    // the last one counts.
    auto shown = [&] {
        int index = -1;
        for (std::size_t i = 0; i < fan.fanSprites.size(); ++i) {
            index = fan.fanSprites[i]->enabled() ? static_cast<int>(i) : index;
        }
        return index;
    };
    const int before = shown();
    // Few enough steps that the blade moves on without coming all the way round to the frame it
    // started from.
    Steps(4);
    EXPECT_NE(shown(), before) << "a frame every 0.05 s at full speed";
    fan.OnActivated(Plate());
    // Waits out the whole spin-down, as the blade may still turn while the wind dies away. Two
    // looks a second apart then have to find the same frame.
    Seconds(5.0f);
    const int stopped = shown();
    Seconds(1.0f);
    EXPECT_EQ(shown(), stopped);
}

TEST_F(AirFanTest, AFanWithoutBladeFramesStillRuns) {
    // An empty list leaves no frame to show or step through, and the ramp must still carry the fan
    // to blowing.
    AirFan& fan = PlaceFan(false, {{"AirFan.fanSprites", eng::Json::array()}});
    fan.OnActivated(Plate());
    Seconds(3.0f);
    EXPECT_TRUE(fan.IsBlowing());
}

}  // namespace
}  // namespace tovarra::test
