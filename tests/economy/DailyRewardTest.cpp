// The daily row: one claim per calendar day, paid the moment it is claimed, doubled for a video,
// and a mark that shows exactly while a day can be claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/DailyGiftNotice.h"
#include "economy/DailyRewardButton.h"
#include "economy/DailyRewardPanel.h"
#include "economy/HeartManager.h"
#include "economy/RewardPanel.h"
#include "economy/Wardrobe.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/StandInAdSdk.h"
#include "ui/Home.h"
#include "ui/MessagePanel.h"
#include "ui/ResultPanel.h"

namespace tovarra::test {
namespace {

// Time given to a scripted video to reach its end, whether it pays or fails, before the wallet is
// checked.
constexpr float kDailyAdSeconds = 2.5f;
constexpr int kSecondsPerDay = 86400;

// The script is set through static calls and so outlives the test that chose it. Tying it to a
// scope puts the paying video and the shown interstitial back even when an assertion leaves the
// test early.
struct DailyAdScript {
    explicit DailyAdScript(RewardedScript script) {
        StandInAdSdk::SetScript(script, InterstitialScript::None);
    }
    ~DailyAdScript() { StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show); }
};

class DailyRewardTest : public CoreFixture {
protected:
    // The base set-up and the game start come first, then the wallet is fixed at 0 coins and 1
    // heart. The absolute amounts expected by the tests, such as 500 coins after day 1, are
    // counted from these values.
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        PrefInfo::SetCoin(0);
        PrefInfo::SetHeart(1);
    }
    DailyRewardPanel& Daily() { return Get<DailyRewardPanel>(); }
    // Days count from 1 and the tiles from 0, so day 1 is buttons[0]. A day outside the row throws
    // from at() instead of reading past the end.
    DailyRewardButton& Tile(int day) {
        return *Daily().buttons.at(static_cast<std::size_t>(day - 1));
    }
    // A missing button counts as a press that did nothing; otherwise the answer is the one Tap()
    // gives.
    static bool PressButton(eng::Button* button) { return button != nullptr && button->Tap(); }
    bool PressClaim(int day) { return PressButton(Tile(day).claimBtn.Get()); }
    bool PressDouble(int day) {
        eng::GameObject* doubling = Tile(day).x2Button.Get();
        return doubling != nullptr && PressButton(doubling->GetComponent<eng::Button>());
    }
    // The tiles that can be claimed now, by day number.
    std::vector<int> Claimable() {
        // Asks the tiles themselves rather than working from the streak, so a test sees both a
        // tile that is wrongly open and one that is wrongly shut. If only the second tile can be
        // claimed the result is {2}; if none can, it is empty.
        std::vector<int> days;
        for (std::size_t i = 0; i < Daily().buttons.size(); ++i) {
            if (Daily().buttons[i]->CanClaim()) {
                days.push_back(static_cast<int>(i) + 1);
            }
        }
        return days;
    }
    // Needed after the streak or the clock was changed from outside, so that the panel is set up
    // again from the new values.
    void Reopen() {
        Daily().Close();
        Daily().SetUp();
    }
    void NextDays(int days) { clock.AddSeconds(static_cast<double>(days) * kSecondsPerDay); }
    void CloseBonusPanel() {
        // The panel's close button has its own delay, and the extra tenth of a second steps
        // clearly past it.
        Advance(CoinHeartRewardPanel::kCloseShownSeconds + 0.1f);
        Get<CoinHeartRewardPanel>().Close();
    }
};

TEST_F(DailyRewardTest, AFreshProfileClaimsDayOneOnceAndIsPaidAtOnce) {
    Daily().SetUp();
    ASSERT_TRUE(Daily().isOpen());
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    EXPECT_EQ(Tile(1).look(), DailyRewardButton::Look::Today);
    EXPECT_TRUE(Tile(1).isPulsing());
    ASSERT_TRUE(PressClaim(1));
    EXPECT_EQ(PrefInfo::GetDailyStreak(), 1);
    EXPECT_TRUE(DailyRewardPanel::IsSameDay(PrefInfo::GetLastRewardTime(), PrefInfo::Now()));
    EXPECT_EQ(PrefInfo::GetCoin(), 500) << "stored at the claim, before any panel closes";
    EXPECT_TRUE(Get<CoinHeartRewardPanel>().isOpen());

    CloseBonusPanel();
    EXPECT_EQ(PrefInfo::GetCoin(), 500) << "closing the bonus adds nothing more";
    // Claims through the panel directly, then through the tile's button. Both ways have to be
    // refused for the rest of the day, or the streak would move on to 2.
    Daily().Claim();
    EXPECT_FALSE(PressClaim(1));
    EXPECT_EQ(PrefInfo::GetDailyStreak(), 1) << "one claim per calendar day";
    Reopen();
    EXPECT_TRUE(Claimable().empty());
    EXPECT_EQ(Tile(1).look(), DailyRewardButton::Look::Claimed);
    EXPECT_EQ(Tile(2).look(), DailyRewardButton::Look::Coming) << "tomorrow's tile waits";
    EXPECT_EQ(PrefInfo::GetCoin(), 500);
}

TEST_F(DailyRewardTest, DaysMissedTakeTheNextTileWithoutAReset) {
    Daily().SetUp();
    ASSERT_TRUE(PressClaim(1));
    CloseBonusPanel();
    NextDays(3);
    Reopen();
    EXPECT_EQ(Claimable(), std::vector<int>{2}) << "three days later the row goes on at day 2";
    ASSERT_TRUE(PressClaim(2));
    EXPECT_EQ(PrefInfo::GetDailyStreak(), 2);
    // The 1 is the heart given in SetUp, and the rest is read from the tile, so the check follows
    // a change to the row's data.
    EXPECT_EQ(HeartManager::currentHeart(), 1 + Tile(2).data.amount);
}

// `coins` is the final balance, not the gain: 500 from the claim plus 500 for a paid video makes
// 1000, while a failed video leaves 500.
struct DoubleCase {
    const char* name;
    RewardedScript video;
    int coins;
};

class DailyDoubleTest : public DailyRewardTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DailyDoubleTest, TheDoubleOfferAddsTheAmountOnlyForAPaidVideo) {
    const DoubleCase& c = GetParam();
    Daily().SetUp();
    ASSERT_TRUE(PressClaim(1));
    CloseBonusPanel();
    ASSERT_TRUE(Tile(1).IsDoubleShown()) << "a closed bonus leaves the tile's double offer";
    // The script has to be in place before the press that starts the video.
    DailyAdScript script(c.video);
    ASSERT_TRUE(PressDouble(1));
    EXPECT_FALSE(Tile(1).IsDoubleShown()) << "the offer is used by its press";
    Advance(kDailyAdSeconds);
    EXPECT_EQ(PrefInfo::GetCoin(), c.coins);
    EXPECT_FALSE(PressDouble(1));
    // Time runs on after the refused press, so that a second payment arriving late would show up
    // as well.
    Advance(kDailyAdSeconds);
    EXPECT_EQ(PrefInfo::GetCoin(), c.coins) << "never paid twice";
}

INSTANTIATE_TEST_SUITE_P(Videos, DailyDoubleTest,
                         ::testing::Values(DoubleCase{"Paid", RewardedScript::Pay, 1000},
                                           DoubleCase{"Failed", RewardedScript::Fail, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, TakingTheBonusPaysTwiceTheAmountAndRemovesTheDoubleOffer) {
    Daily().SetUp();
    ASSERT_TRUE(PressClaim(1));
    // No script is chosen here, so the SDK's standing one has to pay. The bonus adds another 500
    // to the 500 stored at the claim, and taking it also uses up the tile's own offer.
    Get<CoinHeartRewardPanel>().ClaimBonus();
    Advance(kDailyAdSeconds);
    EXPECT_EQ(PrefInfo::GetCoin(), 1000);
    EXPECT_FALSE(Tile(1).IsDoubleShown());
    EXPECT_EQ(Tile(1).look(), DailyRewardButton::Look::Claimed);
}

TEST_F(DailyRewardTest, TheSkinDayGrantsTheSkinAndItsPurseAtOnceAndNeverOffersADouble) {
    Daily().SetUp();
    const int last = static_cast<int>(Daily().TileCount());
    ASSERT_EQ(Tile(last).data.currency, Currency::Skin);
    // For a skin tile `amount` holds the skin to unlock, not a quantity.
    ASSERT_EQ(Tile(last).data.amount, DailyRewardPanel::kBonusSkin);
    // With the streak one short of the row's length, the next tile is the last one, so the test
    // need not claim the earlier days.
    PrefInfo::SetDailyStreak(last - 1);
    Reopen();
    ASSERT_EQ(Claimable(), std::vector<int>{last});
    ASSERT_TRUE(PressClaim(last));
    EXPECT_TRUE(Wardrobe::IsUnlocked(DailyRewardPanel::kBonusSkin));
    EXPECT_EQ(PrefInfo::GetCoin(), DailyRewardPanel::kBonusSkinCoins);
    EXPECT_EQ(HeartManager::currentHeart(), 1 + DailyRewardPanel::kBonusSkinHearts);
    EXPECT_FALSE(Tile(last).IsDoubleShown());
    EXPECT_FALSE(Get<MessagePanel>().isOpen()) << "the message waits for the skin's panel";
    // The message appears only after the skin's panel is closed, and the two frames give it time
    // to open.
    Get<RewardPanel>().Close();
    Frames(2);
    ASSERT_TRUE(Get<MessagePanel>().isOpen());
    EXPECT_NE(Get<MessagePanel>().shownMessage.find("10.000"), std::string::npos);
    Reopen();
    EXPECT_TRUE(Claimable().empty()) << "a finished row has nothing more";
}

// `streak` is the number of tiles already claimed, and `claimedDaysAgo` is how far back the last
// claim lies on the calendar.
struct NoticeCase {
    const char* name;
    int streak;
    int claimedDaysAgo;
    bool shown;
};

class DailyNoticeTest : public DailyRewardTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(DailyNoticeTest, TheMarkShowsExactlyWhileATileCanBeClaimed) {
    const NoticeCase& c = GetParam();
    PrefInfo::SetDailyStreak(c.streak);
    // The stored time acts as that of the last claim: 0 days ago keeps the mark hidden, 1 day ago
    // lets it show. A streak of 7 hides it in spite of the passed day, because the row has no tile
    // left.
    PrefInfo::SetNextRewardTime(PrefInfo::Now().AddDays(-c.claimedDaysAgo));
    DailyGiftNotice* notice =
        Get<Home>().gameObject().GetComponentInChildren<DailyGiftNotice>(true);
    ASSERT_NE(notice, nullptr) << "the home screen's daily entry has its mark";
    notice->Check();
    EXPECT_EQ(notice->isShown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, DailyNoticeTest,
                         ::testing::Values(NoticeCase{"FreshRow", 0, 2, true},
                                           NoticeCase{"ClaimedToday", 1, 0, false},
                                           NoticeCase{"ClaimedYesterday", 3, 1, true},
                                           NoticeCase{"FinishedRowNextDay", 7, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AClaimHidesTheMarkAtOnce) {
    Get<Home>().Show();
    DailyGiftNotice* notice =
        Get<Home>().gameObject().GetComponentInChildren<DailyGiftNotice>(true);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->gameObject().activeInHierarchy());
    // The mark must be seen before the claim, otherwise its absence afterwards would prove
    // nothing. No frame is advanced and Check() is not called in between, so the claim itself has
    // to update it.
    ASSERT_TRUE(notice->isShown());
    Daily().SetUp();
    ASSERT_TRUE(PressClaim(1));
    EXPECT_FALSE(notice->isShown());
}

TEST_F(DailyRewardTest, TheResultsDailyGiftButtonOpensTheRow) {
    // Level 6 is unlocked first so that it can be played, and the four seconds after the finish
    // give the result panel time to open.
    PrefInfo::SetTotalUnlockedLevel(6, GameMode::Block);
    Play(6);
    Map().Finish();
    Advance(4.0f);
    ResultPanel& result = Get<ResultPanel>();
    ASSERT_TRUE(result.isOpen());
    ASSERT_TRUE(PressButton(result.dailyGiftButton.Get()));
    EXPECT_TRUE(Daily().isOpen());
    EXPECT_FALSE(Get<MessagePanel>().isOpen()) << "no more 'available in the next update'";
}

}  // namespace
}  // namespace tovarra::test
