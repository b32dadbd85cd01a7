// The result screen's gift gauge: it counts up to the stored progress and, once full, resets
// the progress and offers the gift.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/RewardPanel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/RewardIcon.h"

namespace tovarra::test {
namespace {

// Builds a gauge by hand inside a started game instead of winning levels, so each test picks the
// stored progress directly.
class RewardIconTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
    }
    // The gauge wakes with the stored progress it finds.
    RewardIcon& MakeGauge(int progress) {
        PrefInfo::SetRewardProgress(progress);
        eng::GameObject& gauge = world->CreateObject("Gift Gauge");
        // Kept inactive while it is put together. The icon must not wake before its image and
        // label are assigned and the progress is stored; activating the object at the end starts
        // it with everything in place.
        gauge.SetActive(false);
        auto* fill = world->CreateObject("Fill", &gauge).AddComponent<eng::Image>();
        auto* text = world->CreateObject("Percent", &gauge).AddComponent<eng::Label>();
        auto* icon = gauge.AddComponent<RewardIcon>();
        icon->progressImg = fill;
        icon->progressText = text;
        gauge.SetActive(true);
        return *icon;
    }
    static std::string Percent(const RewardIcon& icon) { return icon.progressText->text; }
};

TEST_F(RewardIconTest, PartProgressCountsUpFromNothingToHalf) {
    // Two completions out of four fill half the gauge, so the label ends at 50%.
    RewardIcon& gauge = MakeGauge(2);
    EXPECT_EQ(Percent(gauge), "0%");
    EXPECT_TRUE(gauge.isBusy()) << "the result screen waits while it counts";
    // Lands in the middle of the count, where the fill must lie strictly between 0 and 0.5.
    Advance(0.35f);
    EXPECT_GT(gauge.shownFill(), 0.0f);
    EXPECT_LT(gauge.shownFill(), 0.5f);
    Advance(1.0f);
    EXPECT_EQ(Percent(gauge), "50%");
    EXPECT_FALSE(gauge.isBusy());
    EXPECT_EQ(PrefInfo::GetRewardProgress(), 2) << "no gift yet";
    EXPECT_FALSE(Get<RewardPanel>().isOpen());
}

TEST_F(RewardIconTest, AFullGaugeResetsTheProgressAndOffersTheCoinGift) {
    RewardIcon& gauge = MakeGauge(4);
    // A full gauge does not start from nothing: with 4 stored the label begins at 25% and climbs
    // to 100%.
    EXPECT_EQ(Percent(gauge), "25%");
    Advance(0.35f + 1.0f);
    EXPECT_EQ(Percent(gauge), "100%");
    // The offer follows the full gauge after a pause, so reaching 100% is checked before this wait
    // and the offer after it.
    Advance(1.0f);
    EXPECT_EQ(PrefInfo::GetRewardProgress(), 0) << "stored before the offer shows";
    RewardPanel& offer = Get<RewardPanel>();
    ASSERT_TRUE(offer.isOpen());
    EXPECT_EQ(offer.mode(), RewardPanel::Mode::CoinsOffer);
    EXPECT_EQ(offer.coin(), RewardPanel::kGiftCoins);
    EXPECT_TRUE(gauge.isBusy()) << "the result screen waits for the offer";
    offer.Close();
    // The hold ends soon after the offer closes, while the label gets a further 1.1 s to run back
    // to 0%.
    Advance(0.1f);
    EXPECT_FALSE(gauge.isBusy());
    Advance(1.1f);
    EXPECT_EQ(Percent(gauge), "0%") << "the gauge emptied";
}

}  // namespace
}  // namespace tovarra::test
