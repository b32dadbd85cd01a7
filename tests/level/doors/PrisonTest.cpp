// The prison: keys fly into its locks, the last one to land opens it, and the level is won
// once the cell door has faded, with the prisoner offered as a reward only when still locked.
#include <string>
#include <vector>

#include "DoorsTestSupport.h"
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "level/KeyLockFlight.h"
#include "level/Prison.h"

namespace tovarra::test {
namespace {

// Longer than a key's flight, shorter than the door's fade.
constexpr float kFlightLandedSeconds = KeyLockFlight::kFlightSeconds + 0.1f;
// Enough for the fade of a fully opaque cell door and the finish after it.
constexpr float kShowOverSeconds = 1.5f;

class PrisonTest : public LevelElementTest {
protected:
    // The two hooks are static and the HUD test fills them with lambdas that refer to its local
    // variables. They must be emptied before the next test, or a later key would call into a dead
    // stack frame.
    void TearDown() override {
        KeyLockFlight::fly = {};
        KeyLockFlight::setSlot = {};
        LevelElementTest::TearDown();
    }

    // Sets the key count and the skin before the first frame runs, because the prisoners are
    // dressed by the time this returns. A prefab with missing parts throws, since the tests index
    // keys, lights and hostages 0 and 1 directly.
    Prison& SpawnPrison(int requireKey, int skinId) {
        Prison* prison = Spawn("Prison", {0.0f, 0.0f}).GetComponent<Prison>();
        if (prison == nullptr || prison->keys.size() != 2 || prison->lights.size() != 2 ||
            prison->hostages.size() != 2 || !prison->doorSR) {
            throw std::runtime_error("the prison prefab lacks its locks, lights or prisoners");
        }
        prison->requireKey = requireKey;
        prison->skinID = skinId;
        Frames(1);
        return *prison;
    }
    static bool Shown(const std::vector<eng::Handle<eng::GameObject>>& objects, int index) {
        return objects[static_cast<std::size_t>(index)]->activeSelf();
    }
};

TEST_F(PrisonTest, PrisonersWearBothHalvesOfTheRescuedSkin) {
    // Skin names are the skin id, an underscore and the prisoner's index plus one, so prisoner 0
    // of skin 3 wears "3_1".
    Prison& prison = SpawnPrison(2, 3);
    EXPECT_EQ(prison.hostages[0]->skeleton().skinName(), "3_1");
    EXPECT_EQ(prison.hostages[1]->skeleton().skinName(), "3_2");
    EXPECT_EQ(Prison::HostageSkin(12, 0), "12_1");
    EXPECT_EQ(Prison::HostageSkin(12, 1), "12_2");
}

TEST_F(PrisonTest, TwoKeysTheFirstLightsOneLockAndTheSecondOpensWhenItLands) {
    Prison& prison = SpawnPrison(2, 3);
    EXPECT_FALSE(Shown(prison.keys, 0));
    EXPECT_FALSE(Shown(prison.lights, 0));

    prison.OnKey(0);
    // The count drops as soon as the key is handed in, not when it lands, while the lock and its
    // light change only on landing.
    EXPECT_EQ(prison.requireKey, 1);
    EXPECT_EQ(SoundCount(prison.flySFX), 1);
    EXPECT_FALSE(Shown(prison.keys, 0)) << "the key is still in the air";
    Seconds(kFlightLandedSeconds);
    EXPECT_TRUE(Shown(prison.keys, 0));
    EXPECT_TRUE(Shown(prison.lights, 0));
    EXPECT_FALSE(Shown(prison.keys, 1));
    EXPECT_FALSE(prison.isTriggered);
    EXPECT_EQ(SoundCount(prison.unlockSFX), 1);

    prison.OnKey(1);
    EXPECT_EQ(prison.requireKey, 0);
    Frames(2);
    // requireKey is already 0 here, so the count alone must not open the prison; the landing of
    // the last key does.
    EXPECT_FALSE(prison.isTriggered) << "the prison waits for the last key to land";
    Seconds(kFlightLandedSeconds);
    EXPECT_TRUE(prison.isTriggered);
    EXPECT_TRUE(Shown(prison.keys, 1));
    EXPECT_TRUE(Shown(prison.lights, 1));
    EXPECT_EQ(SoundCount(prison.joySFX), 1);
    // Only about a tenth of a second has passed since the landing, so the door is still fading and
    // the level may not be finished yet.
    EXPECT_EQ(map->finishCalls, 0) << "the level ends once the cell door has faded";
    EXPECT_GT(prison.doorSR->alpha(), 0.0f);

    Seconds(kShowOverSeconds);
    EXPECT_FLOAT_EQ(prison.doorSR->alpha(), 0.0f);
    // The keys hang on the door, so every sprite of a key has to fade out along with it; the true
    // also takes in inactive children.
    for (const auto* part : prison.keys[1]->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        EXPECT_FLOAT_EQ(part->alpha(), 0.0f) << "a key left hanging in the air over the freed";
    }
    EXPECT_EQ(map->finishCalls, 1);
    for (const auto& hostage : prison.hostages) {
        const std::string playing(hostage->CurrentAnimationName());
        // Fatal, because the fourth character is read below. The prisoner may play one of five
        // animations, "win1" to "win5", so the test checks the form of the name and not a
        // particular one.
        ASSERT_EQ(playing.size(), 4u) << playing;
        EXPECT_EQ(playing.substr(0, 3), "win");
        EXPECT_GE(playing[3], '1');
        EXPECT_LE(playing[3], '5');
    }
}

TEST_F(PrisonTest, ASingleKeyOpensAPrisonThatNeedsOne) {
    Prison& prison = SpawnPrison(1, 3);
    // Uses the second lock on purpose: a prison needing one key opens with either, and the unused
    // first lock stays empty.
    prison.OnKey(1);
    Seconds(kFlightLandedSeconds);
    EXPECT_TRUE(prison.isTriggered);
    EXPECT_TRUE(Shown(prison.keys, 1));
    EXPECT_FALSE(Shown(prison.keys, 0));
    Seconds(kShowOverSeconds);
    EXPECT_EQ(map->finishCalls, 1);
}

struct RescueCase {
    const char* name;
    bool alreadyUnlocked;
    // -1 means that no reward is offered; otherwise it is the id of the rescued skin.
    int expectedRescueId;
};

class PrisonRescueTest : public PrisonTest, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(PrisonRescueTest, TheRescueRewardIsOfferedOnlyForALockedSkin) {
    constexpr int kSkin = 4;
    const RescueCase c = GetParam();
    // Written to the fixture's in-memory profile before the prison exists, so the skin's state is
    // settled whenever the prison looks it up.
    PrefInfo::SetUnlocked(kSkin, c.alreadyUnlocked, Prison::kSkinUnlockType);
    Prison& prison = SpawnPrison(2, kSkin);
    prison.OnKey(0);
    // Both keys are handed in without a frame between them, so their flights overlap and one wait
    // covers both.
    prison.OnKey(1);
    Seconds(kFlightLandedSeconds + kShowOverSeconds);
    EXPECT_EQ(map->finishCalls, 1);
    EXPECT_EQ(run->rescueID, c.expectedRescueId);
}

INSTANTIATE_TEST_SUITE_P(Skins, PrisonRescueTest,
                         ::testing::Values(RescueCase{"Locked", false, 4},
                                           RescueCase{"AlreadyUnlocked", true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrisonTest, AKeyForAPrisonThatNeedsNoMoreIsIgnored) {
    Prison& prison = SpawnPrison(1, 3);
    prison.OnKey(0);
    // The first key already took the count from 1 to 0. The second must not push it to -1, start a
    // flight, fill its lock or finish the level again.
    prison.OnKey(1);
    EXPECT_EQ(prison.requireKey, 0);
    EXPECT_EQ(SoundCount(prison.flySFX), 1);
    Seconds(kFlightLandedSeconds + kShowOverSeconds);
    EXPECT_FALSE(Shown(prison.keys, 1));
    EXPECT_EQ(map->finishCalls, 1);
}

TEST_F(PrisonTest, OpeningTwiceFinishesTheLevelOnce) {
    Prison& prison = SpawnPrison(1, 3);
    // Opens the prison directly, without a key or a flight, so the fade starts at once.
    prison.Unlock();
    Frames(10);
    const float fading = prison.doorSR->alpha();
    prison.Unlock();
    // A late key must not start a second opening either; the wait below is long enough for its
    // flight to end and be noticed.
    prison.OnKey(0);
    Frames(1);
    // A restarted fade would have jumped back to a higher alpha, so a lower one after a single
    // frame shows that the first fade kept running.
    EXPECT_LT(prison.doorSR->alpha(), fading) << "the fade went on instead of starting over";
    Seconds(kFlightLandedSeconds + kShowOverSeconds);
    EXPECT_EQ(SoundCount(prison.joySFX), 1);
    EXPECT_EQ(map->finishCalls, 1);
}

TEST_F(PrisonTest, TheHudDrawsTheKeyFlyingFromItsSlotWhileThePrisonKeepsTheTime) {
    std::vector<std::string> hud;
    eng::GameObject* flownTo = nullptr;
    // Both hooks write to one list, so the test can check the order of the calls as well as their
    // arguments.
    KeyLockFlight::setSlot = [&hud](int index, bool shown) {
        hud.push_back(std::to_string(index) + (shown ? " on" : " off"));
    };
    KeyLockFlight::fly = [&](int index, eng::GameObject& lock, float seconds) {
        hud.push_back("fly " + std::to_string(index));
        flownTo = &lock;
        EXPECT_EQ(seconds, KeyLockFlight::kFlightSeconds);
    };
    Prison& prison = SpawnPrison(1, 3);
    prison.OnKey(1);
    // The HUD slot is emptied before the flight begins, so the key is never shown in both places.
    EXPECT_EQ(hud, (std::vector<std::string>{"1 off", "fly 1"}));
    EXPECT_EQ(flownTo, prison.keys[1].Get());
    // The hook above draws nothing and reports nothing back, so the landing must come from the
    // prison's own timer. The checks fall 0.1 s before and 0.1 s after the end of the flight.
    Seconds(KeyLockFlight::kFlightSeconds - 0.1f);
    EXPECT_FALSE(prison.keys[1]->activeSelf()) << "the key is still on its way";
    Seconds(0.2f);
    EXPECT_TRUE(prison.keys[1]->activeSelf()) << "the key lands when the picture does";
    EXPECT_TRUE(prison.isTriggered);
}

}  // namespace
}  // namespace tovarra::test
