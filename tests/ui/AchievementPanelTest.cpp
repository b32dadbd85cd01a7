// The achievement panel, its tier notice and the home mark, driven as a player would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementData.h"
#include "economy/AchievementDataScripableObject.h"
#include "economy/AchievementProgress.h"
#include "economy/RewardEffect.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"
#include "support/HeadlessGame.h"
#include "support/SoundLog.h"
#include "ui/AchievementPanel.h"
#include "ui/AchievementRow.h"
#include "ui/SpinPanel.h"

namespace tovarra {
namespace {

using eng::Json;

// Lets the Intro scene run on until the home screen takes taps; the tests tap it straight after
// SetUp.
constexpr int kAchievementStartUpFrames = 720;
constexpr const char* kHomeEntry = "Canvas/Menu/Home/View/Achievements";
constexpr const char* kHomeMark = "Canvas/Menu/Home/View/Achievements/Notice";
// Ends in a slash because RowPath appends the row's name directly.
constexpr const char* kRows = "Canvas/Panels/AchievementPanel/View/Card/List/";
constexpr const char* kClose = "Canvas/Panels/AchievementPanel/View/Card/Close";
// The shipped levels-won achievement: targets 3, 10, 20, 35; rewards 200 coins, 2 gems, 500
// coins, 3 gems.
constexpr int kLevels = 0;

// Runs a real game per test and acts on it through driver commands, while reading profile values
// and panel state directly from the same process. The game is built without a scene, so SetUp can
// prepare the profile before Intro starts. Progress set by a test therefore reaches the live panel
// and home screen at once.
class AchievementPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare label texts literally, so the language has to be fixed.
        eng::Localization::Shared().SetLanguage("en");
        // Written before Intro loads, so the scene already finds Block's unlocked total at 3.
        Ask({{"cmd", "pref_set"},
             {"key", PrefInfo::TotalUnlockedLevelKey(GameMode::Block)},
             {"int", 3}});
        ASSERT_TRUE(game.app().LoadScene("Intro"));
        Advance(kAchievementStartUpFrames);
        // Made once the scene is loaded, since the log keeps a pointer to the world it is given.
        // Sounds from the start-up may still be pending, which is why tests call Clear before the
        // action they count.
        sounds = std::make_unique<test_support::SoundLog>(game.app().world());
    }

    Json Ask(const Json& command) { return game.Ask(command.dump()); }
    void Advance(int frames) { Ask({{"cmd", "advance"}, {"frames", frames}}); }
    // Returns whether the driver accepted the tap, with a missing "ok" read as a refusal. The two
    // frames let the game act on the tap before the test looks at the outcome.
    bool Tap(const std::string& path) {
        const bool ok = Ask({{"cmd", "tap"}, {"path", path}}).value("ok", false);
        Advance(2);
        return ok;
    }
    // The tap must be accepted even when the tier cannot be paid, since the button also answers
    // refused claims. A failed assertion returns only from this helper, not from the test that
    // called it.
    void TapClaim(int row) { ASSERT_TRUE(Tap(RowPath(row) + "Claim")); }
    static std::string RowPath(int row) {
        return std::string(kRows) + "Row " + std::to_string(row) + "/";
    }
    std::string Label(const std::string& path) {
        const Json ui = Ask({{"cmd", "ui"}});
        for (const Json& label : ui["labels"]) {
            if (label.value("path", "") == path) {
                return label.value("text", "");
            }
        }
        return "<none>";
    }
    // A mark that cannot be found counts as hidden, as does one whose parent is inactive.
    bool MarkShown() {
        eng::GameObject* mark = game.app().world().Find(kHomeMark);
        return mark != nullptr && mark->activeInHierarchy();
    }
    // Rows are indexed by achievement number, the same number the PrefInfo calls take.
    AchievementRow& Row(int row) { return *AchievementPanel::Instance()->rows()[row].Get(); }
    void OpenPanel() {
        ASSERT_TRUE(Tap(kHomeEntry));
        // The bars fill in well under two seconds.
        Advance(120);
    }

    // Declared before the sound log, so the log, which points into this game's world, is destroyed
    // first.
    test::HeadlessGame game{false};
    std::unique_ptr<test_support::SoundLog> sounds;
};

TEST_F(AchievementPanelTest, ProgressPastThreeTargetsPaysEachTierOnceInCoinsOrGems) {
    // 25 is past the targets 3, 10 and 20 but short of 35, so exactly three claims can be paid.
    PrefInfo::SetAchivementProgress(kLevels, 25);
    OpenPanel();
    EXPECT_EQ(Label(RowPath(kLevels) + "Title"), "Win 3 levels");
    // Progress is shown uncapped against the next unpaid target, not the highest one reached.
    EXPECT_EQ(Label(RowPath(kLevels) + "Progress"), "25/3");
    EXPECT_TRUE(Row(kLevels).canReceive());

    struct Tier {
        int coins;
        int gems;
        int flown;
        std::string nextTitle;
    };
    const std::vector<Tier> tiers{{200, 0, RewardEffect::kAchievementCoins, "Win 10 levels"},
                                  {0, 2, RewardEffect::kAchievementGems, "Win 20 levels"},
                                  {500, 0, RewardEffect::kAchievementCoins, "Win 35 levels"}};
    // Balances are read anew for each tier, so the differences below belong to one claim. The
    // second tier must leave coins alone and the other two must leave gems alone.
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        SCOPED_TRACE(i);
        const int coins = PrefInfo::GetCoin();
        const int gems = PrefInfo::GetGem();
        sounds->Clear();
        TapClaim(kLevels);
        EXPECT_EQ(PrefInfo::GetCoin() - coins, tiers[i].coins);
        EXPECT_EQ(PrefInfo::GetGem() - gems, tiers[i].gems);
        // The stored level counts the tiers already paid: after the claim at index 0 it is 1,
        // which is also the index of the next tier.
        EXPECT_EQ(PrefInfo::GetAchivementLevel(kLevels), static_cast<int>(i) + 1);
        EXPECT_TRUE(RewardEffect::Instance()->isActive()) << "the reward flies to its counter";
        EXPECT_EQ(sounds->Count("correct"), 1);
        EXPECT_EQ(Label(RowPath(kLevels) + "Title"), tiers[i].nextTitle);
        Advance(90);
    }
    EXPECT_EQ(Label(RowPath(kLevels) + "Progress"), "25/35");
    EXPECT_FALSE(Row(kLevels).canReceive());

    // An unreached tier answers with the wrong-answer sound and pays nothing.
    const int coins = PrefInfo::GetCoin();
    const int gems = PrefInfo::GetGem();
    sounds->Clear();
    TapClaim(kLevels);
    EXPECT_EQ(sounds->Count("wrong"), 1);
    EXPECT_EQ(PrefInfo::GetCoin(), coins);
    EXPECT_EQ(PrefInfo::GetGem(), gems);
    EXPECT_EQ(PrefInfo::GetAchivementLevel(kLevels), 3);

    // Closed and opened again, the paid tiers stay paid.
    ASSERT_TRUE(Tap(kClose));
    OpenPanel();
    EXPECT_EQ(Label(RowPath(kLevels) + "Title"), "Win 35 levels");
    EXPECT_FALSE(Row(kLevels).canReceive());
}

TEST_F(AchievementPanelTest, ARewardOfTenPaysGemsAndElevenPaysCoins) {
    // The amount alone picks the currency, and this is the boundary: 10 still means gems and 11
    // already means coins. That is why rewards of 2 and 3 are gems while 200 and 500 are coins.
    EXPECT_FALSE(AchievementData::PaysCoins(10));
    EXPECT_TRUE(AchievementData::PaysCoins(11));
    // The spins' last tier pays 10: gems, shown with the gem picture.
    constexpr int kSpins = 4;
    // Setting the level to the last tier's index makes that tier the next one to claim, without
    // paying the earlier ones first.
    PrefInfo::SetAchivementLevel(kSpins, AchievementData::kLastTier);
    PrefInfo::SetAchivementProgress(kSpins, 100);
    OpenPanel();
    eng::GameObject* reward = game.app().world().Find(RowPath(kSpins) + "Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetComponent<eng::Label>()->text, "10 <sprite=3>");
    const int gems = PrefInfo::GetGem();
    const int coins = PrefInfo::GetCoin();
    TapClaim(kSpins);
    EXPECT_EQ(PrefInfo::GetGem() - gems, 10);
    EXPECT_EQ(PrefInfo::GetCoin(), coins);
}

TEST_F(AchievementPanelTest, EveryTierClaimedShowsUnknownTargetsAndCannotBeClaimed) {
    // A level equal to the number of tiers means none is left, so there is no target to put in the
    // title or the progress text, and the bar stays full however large the progress is.
    PrefInfo::SetAchivementLevel(kLevels, AchievementData::kTiers);
    PrefInfo::SetAchivementProgress(kLevels, 400);
    OpenPanel();
    EXPECT_EQ(Label(RowPath(kLevels) + "Title"), "Win ??? levels");
    EXPECT_EQ(Label(RowPath(kLevels) + "Progress"), "400/???");
    EXPECT_FLOAT_EQ(Row(kLevels).barShown(), 1.0f);
    const int coins = PrefInfo::GetCoin();
    TapClaim(kLevels);
    EXPECT_EQ(PrefInfo::GetCoin(), coins);
    // The level must not climb past the number of tiers, or it would point further beyond the last
    // one.
    EXPECT_EQ(PrefInfo::GetAchivementLevel(kLevels), AchievementData::kTiers);
}

TEST_F(AchievementPanelTest, TheHomeMarkShowsWhileATierCanBeClaimedAndGoesWhenItIsPaid) {
    EXPECT_FALSE(MarkShown()) << "a fresh profile has nothing to claim";
    // 2 and 3 sit on both sides of the first target, which counts as reached when progress equals
    // it. No frame is advanced between setting the progress and looking, so the mark has to follow
    // the change immediately.
    PrefInfo::SetAchivementProgress(kLevels, 2);
    EXPECT_FALSE(MarkShown()) << "below the first target";
    PrefInfo::SetAchivementProgress(kLevels, 3);
    EXPECT_TRUE(MarkShown()) << "the first target reached";
    // The tier's notice goes by itself.
    Advance(240);
    OpenPanel();
    TapClaim(kLevels);
    ASSERT_EQ(PrefInfo::GetAchivementLevel(kLevels), 1);
    // With progress 3 and the first tier paid, the next target is 10, so nothing remains to claim.
    EXPECT_FALSE(AchievementProgress::AnyClaimable());
    ASSERT_TRUE(Tap(kClose));
    EXPECT_FALSE(MarkShown()) << "the only claimable tier was paid";
}

TEST_F(AchievementPanelTest, TheTierNoticeShowsTheHighestTierReachedOnceThenTheLowerOne) {
    AchievementPanel& panel = *AchievementPanel::Instance();
    // Past the targets 3 and 10 in one go: the notice of 10 only.
    PrefInfo::SetAchivementProgress(kLevels, 12);
    Advance(30);
    EXPECT_EQ(panel.noticeShown(), "Win 10 levels");
    // Notices are remembered per tier, with tiers numbered from 0: the target of 10 is tier 1 and
    // is marked as shown, while the skipped target of 3 is tier 0 and stays unmarked.
    EXPECT_EQ(PrefInfo::GetInt(PrefInfo::AchievementNoticeKey(kLevels, 1), 0), 1);
    EXPECT_EQ(PrefInfo::GetInt(PrefInfo::AchievementNoticeKey(kLevels, 0), 0), 0);
    Advance(240);
    EXPECT_EQ(panel.noticeShown(), "") << "the notice leaves by itself";

    // Progress has not changed, but tier 0 is reached and still unmarked, so a new check brings up
    // its notice.
    AchievementPanel::Check(kLevels);
    Advance(30);
    EXPECT_EQ(panel.noticeShown(), "Win 3 levels");
    Advance(240);
    // Both reached tiers are marked by now, so a third check finds nothing to show.
    AchievementPanel::Check(kLevels);
    Advance(30);
    EXPECT_EQ(panel.noticeShown(), "") << "each tier's notice shows once";
}

TEST_F(AchievementPanelTest, NoticesOfSeveralAchievementsAtOnceShowOneAfterAnother) {
    AchievementPanel& panel = *AchievementPanel::Instance();
    AchievementProgress::OnRunWon(10);
    AchievementProgress::BeginRun();
    // One win with ten coins reaches the coins' first target; then the levels' first.
    PrefInfo::SetAchivementProgress(kLevels, 3);
    Advance(30);
    EXPECT_EQ(panel.noticeShown(), "Collect 10 coins");
    // The count is 2 even though the first notice is already on screen.
    EXPECT_EQ(panel.noticesWaiting(), 2u);
    // 230 frames after the notices were raised, the first has made way for the second without any
    // tap.
    Advance(200);
    EXPECT_EQ(panel.noticeShown(), "Win 3 levels");
}

TEST_F(AchievementPanelTest, TheBackKeyClosesThePanelAndHomeTakesTapsAgain) {
    OpenPanel();
    AchievementPanel& panel = *AchievementPanel::Instance();
    ASSERT_TRUE(panel.isOpen());
    EXPECT_FALSE(Tap(kHomeEntry)) << "the panel covers the home screen";
    // A panel takes the back key a second after it opened.
    Advance(70);
    // The key is pressed and then released, with frames in between so the game sees both changes.
    for (const bool down : {true, false}) {
        Ask({{"cmd", "press"}, {"key", "back"}, {"down", down}});
        Advance(2);
    }
    EXPECT_FALSE(panel.isOpen());
    // Tapping the entry again proves more than a closed panel: home must accept input and be able
    // to open the panel a second time.
    EXPECT_TRUE(Tap(kHomeEntry)) << "home is not left waiting for the closed panel";
    EXPECT_TRUE(panel.isOpen());
}

TEST_F(AchievementPanelTest, AWheelSpinCountsOnceTheWheelHasStopped) {
    constexpr int kSpins = 4;
    // Upper limit for the wait, 20 seconds at 60 frames a second. A wheel that never stops then
    // fails the assertion after the loop instead of hanging the test.
    constexpr int kWheelFrames = 60 * 20;
    ASSERT_TRUE(Tap("Canvas/Menu/Home/View/Spin"));
    ASSERT_TRUE(Tap("Canvas/Panels/SpinPanel/View/Actions/Free Spin"));
    SpinPanel& wheel = *SpinPanel::Instance();
    EXPECT_EQ(PrefInfo::GetAchivementProgress(kSpins), 0) << "the wheel still turns";
    // Steps one frame at a time and ends as soon as the wheel is at rest and can be spun again, so
    // the progress is read right when the spin is over.
    for (int frame = 0; frame < kWheelFrames && !(wheel.canSpin() && !wheel.isSpinning());
         ++frame) {
        Advance(1);
    }
    ASSERT_TRUE(wheel.canSpin());
    EXPECT_EQ(PrefInfo::GetAchivementProgress(kSpins), 1);
    EXPECT_EQ(PrefInfo::GetAchivementProgress(kLevels), 0) << "a spin raises only the spins";
}

}  // namespace
}  // namespace tovarra
