/*
 * Checks the magnet's countdown through pick-up, restart, level change and expiry. The manager
 * keeps the running time in magnetTime, while the profile holds it cut to whole seconds; the tests
 * let simulated time pass and compare the two. The fixture's hudMagnetSeconds and hudMagnetIcon
 * record, in order, what the HUD was told. Playing another level picks the countdown up from what
 * the profile holds.
 */
#include "ControlsFixture.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "hero/PlayerManager.h"

namespace tovarra::test {
namespace {

class MagnetTest : public ControlsFixture {
protected:
    // The default of -1 keeps a value that was never written apart from a stored 0, which means an
    // expired magnet.
    static int StoredSeconds() { return PrefInfo::GetInt(pref_keys::kMagnetTime, -1); }
};

TEST_F(MagnetTest, PickUpStartsNinetySecondsOnBothHeroes) {
    Play(4);
    EXPECT_EQ(hudMagnetIcon, (std::vector<bool>{false})) << "no magnet left from before";
    Manager().SetMagnet(true);
    EXPECT_TRUE(Manager().isMagnetActive);
    EXPECT_FLOAT_EQ(Manager().magnetTime, 90.0f);
    EXPECT_EQ(StoredSeconds(), 90);
    EXPECT_EQ(hudMagnetIcon.back(), true);
    EXPECT_TRUE(Hero(0).isUsingMagnet);
    EXPECT_TRUE(Hero(1).isUsingMagnet);
}

TEST_F(MagnetTest, SecondMagnetRestartsTheCountdownInsteadOfAdding) {
    Play(4);
    Manager().SetMagnet(true);
    Seconds(60.0f);
    ASSERT_NEAR(Manager().magnetTime, 30.0f, 0.03f);
    // With 30 s left, adding would give 120; the expected 90 shows that the old time is dropped.
    Manager().SetMagnet(true);
    EXPECT_FLOAT_EQ(Manager().magnetTime, 90.0f);
    EXPECT_EQ(StoredSeconds(), 90);
    Seconds(1.0f);
    EXPECT_EQ(StoredSeconds(), 89);
}

TEST_F(MagnetTest, CountdownStoresWholeSecondsAndTellsTheHud) {
    Play(4);
    Manager().SetMagnet(true);
    EXPECT_EQ(hudMagnetSeconds, std::vector<int>{90}) << "a new magnet shows its full time";
    // Drops the opening 90, so the list below starts with the first second counted down.
    hudMagnetSeconds.clear();
    Seconds(47.3f);  // 42.7 s left
    ASSERT_NEAR(Manager().magnetTime, 42.7f, 0.03f);
    EXPECT_EQ(StoredSeconds(), 42) << "truncated, not rounded";
    EXPECT_EQ(hudMagnetSeconds.front(), 89);
    EXPECT_EQ(hudMagnetSeconds.back(), 42);
    // 89 - 42 + 1 = 48 entries, so a repeated or skipped second would change the size.
    EXPECT_EQ(hudMagnetSeconds.size(), 48u) << "once per whole second, 89 down to 42";
}

TEST_F(MagnetTest, NextLevelResumesWhatWasLeft) {
    Play(4);
    Manager().SetMagnet(true);
    Seconds(47.3f);
    ASSERT_EQ(StoredSeconds(), 42);
    hudMagnetSeconds.clear();

    Play(5);
    EXPECT_TRUE(Manager().isMagnetActive);
    EXPECT_NEAR(Manager().magnetTime, 42.7f, 0.03f) << "no time lost to the whole seconds";
    // The whole list is compared, so the record must start afresh with the level and the icon must
    // be reported once.
    EXPECT_EQ(hudMagnetIcon, (std::vector<bool>{true}));
    ASSERT_FALSE(hudMagnetSeconds.empty());
    EXPECT_EQ(hudMagnetSeconds.front(), 42) << "the icon reads what is left from the start";
    EXPECT_TRUE(Hero(0).isUsingMagnet);
    EXPECT_TRUE(Hero(1).isUsingMagnet);
    // 42.7 - 0.5 = 42.2 still stores 42, and 0.3 s more gives 41.9, stored as 41. A resume from a
    // bare 42 would already store 41 at the first check.
    Seconds(0.5f);
    EXPECT_EQ(StoredSeconds(), 42) << "42.2 s left";
    Seconds(0.3f);
    EXPECT_EQ(StoredSeconds(), 41);
}

TEST_F(MagnetTest, AKeptFractionThatTheWholeSecondsHavePassedIsNotUsed) {
    Play(4);
    Manager().SetMagnet(true);
    Seconds(47.3f);
    Play(5);
    ASSERT_NEAR(Manager().magnetTime, 42.7f, 0.03f);
    // A game killed mid-level keeps the whole seconds it counted, not the fraction.
    PrefInfo::SetInt(pref_keys::kMagnetTime, 30);
    // The kept 42.7 no longer fits a stored 30, so the countdown must begin at 30.0, neither 42.7
    // nor 30.7.
    Play(6);
    EXPECT_NEAR(Manager().magnetTime, 30.0f, 0.03f);
    EXPECT_LE(hudMagnetSeconds.back(), 30);
}

TEST_F(MagnetTest, ExpiredMagnetIsTakenOffAndStoredAsZero) {
    // Seeding the profile gives a magnet with 2 s left without a pick-up; the 2.1 s below then run
    // just past its end.
    PrefInfo::SetInt(pref_keys::kMagnetTime, 2);
    Play(4);
    ASSERT_TRUE(Hero(0).isUsingMagnet);
    Seconds(2.1f);
    EXPECT_FALSE(Manager().isMagnetActive);
    EXPECT_FALSE(Hero(0).isUsingMagnet);
    EXPECT_FALSE(Hero(1).isUsingMagnet);
    EXPECT_EQ(StoredSeconds(), 0);
    EXPECT_EQ(hudMagnetSeconds.back(), 0) << "the HUD shows the time out";

    Play(5);
    EXPECT_FALSE(Manager().isMagnetActive) << "nothing left to resume";
    EXPECT_FALSE(Hero(0).isUsingMagnet);
}

}  // namespace
}  // namespace tovarra::test
