// Reward pictures on their way to the counters: how many fly, when a run is refused, and hearts
// that are stored at once while the counter shows them only on arrival.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/common/PrefInfo.h"
#include "economy/FlyEffect.h"
#include "economy/HeartIcon.h"
#include "economy/HeartManager.h"
#include "economy/RewardEffect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "level/Heart.h"
#include "ui/GameUI.h"

namespace tovarra::test {
namespace {

// Starts coin and heart flights from the middle of the screen and checks, as simulated time
// passes, how many pictures are out and what the counters show. Coins go through RewardEffect,
// which emits a run over a short spread and takes no second run meanwhile. Hearts go through
// FlyEffect and are written to storage at the start, so the tests compare the stored count with
// the shown one before and after landing. The two differ when the game is paused: coin pictures
// keep moving, while hearts wait for the time scale to return.
eng::Vec2 FlightStart() {
    return eng::Canvas::ScreenPixels() * 0.5f;
}

// Wraps a point in the callable the effects expect. The point is captured by value, so the
// callable stays valid after this function returns, and its optional is never empty.
RewardFlight::ScreenPoint FixedPoint(eng::Vec2 point) {
    return [point] { return std::optional<eng::Vec2>(point); };
}

class RewardFlightTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
    }
    RewardEffect& Coins() { return Get<RewardEffect>(); }
    FlyEffect& Hearts() { return Get<FlyEffect>(); }
};

struct CoinRunCase {
    int amount;
    bool quick;
    int pictures;
    // Simulated seconds after which the run must have emitted its last picture, not the time until
    // the pictures land.
    float spreadSeconds;
};

class CoinRunTest : public RewardFlightTest, public ::testing::WithParamInterface<CoinRunCase> {};

TEST_P(CoinRunTest, ShowsAtMostTenPicturesSpreadOverTheRun) {
    const CoinRunCase& c = GetParam();
    Coins().SetUp(c.amount, FixedPoint(FlightStart()), c.quick, RewardEffect::kCoinCounter, 0.0f,
                  RewardEffect::kCoinSprite);
    ASSERT_TRUE(Coins().isActive());
    // The extra 0.05 s steps past the last emission; for the case with a spread of 0 it is the
    // whole wait.
    Advance(c.spreadSeconds + 0.05f);
    EXPECT_FALSE(Coins().isActive()) << "the run has emitted everything";
    EXPECT_EQ(Coins().emittedCount(), c.pictures);
    EXPECT_EQ(Coins().PictureCount(), static_cast<std::size_t>(c.pictures));
    Advance(2.0f);
    EXPECT_EQ(Coins().FlyingCount(), 0u) << "every picture reached the counter";
}

// Above ten the count is capped, so 3000 coins give 10 pictures, while 1 and 4 give one picture
// per coin. Quick runs are done within 0.3 s and the others within 0.9 s.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinRunTest,
                         ::testing::Values(CoinRunCase{3000, true, 10, 0.3f},
                                           CoinRunCase{3000, false, 10, 0.9f},
                                           CoinRunCase{1, true, 1, 0.0f},
                                           CoinRunCase{4, false, 4, 0.9f}));

TEST_F(RewardFlightTest, ASecondCoinRunIsDroppedWhileOneEmitsAndEndsTheEarlierPicturesAfter) {
    Coins().SetUp(10, FixedPoint(FlightStart()), false, RewardEffect::kCoinCounter, 0.0f,
                  RewardEffect::kCoinSprite);
    Advance(0.2f);
    const int emitted = Coins().emittedCount();
    // Asks for another counter and sprite while the first run is still emitting; this request has
    // to be ignored.
    Coins().SetUp(10, FixedPoint(FlightStart()), true, RewardEffect::kResultCoins, 0.0f,
                  RewardEffect::kGemSprite);
    Advance(0.1f);
    EXPECT_GT(Coins().emittedCount(), emitted) << "the first run goes on";
    // Brings the total to 1.0 s, past the 0.9 s spread, so emission is over while the last
    // pictures are still in the air.
    Advance(0.7f);
    ASSERT_FALSE(Coins().isActive());
    ASSERT_GT(Coins().FlyingCount(), 0u);
    // With an amount of 1 the new run adds a single picture, so a flying count of 1 proves that
    // the earlier ones are gone.
    Coins().SetUp(1, FixedPoint(FlightStart()), true, RewardEffect::kCoinCounter, 0.0f,
                  RewardEffect::kCoinSprite);
    Frames(1);
    EXPECT_EQ(Coins().FlyingCount(), 1u) << "a new run ends the pictures of the one before";
}

TEST_F(RewardFlightTest, CoinPicturesMoveWhileTheGameIsPaused) {
    // Advance still passes time for the coin effect at scale 0, so all three pictures are emitted
    // and land.
    world->time().timeScale = 0.0f;
    Coins().SetUp(3, FixedPoint(FlightStart()), true, RewardEffect::kCoinCounter, 0.0f,
                  RewardEffect::kCoinSprite);
    Advance(2.0f);
    EXPECT_EQ(Coins().emittedCount(), 3);
    EXPECT_EQ(Coins().FlyingCount(), 0u);
    world->time().timeScale = 1.0f;
}

TEST_F(RewardFlightTest, AHeartRunOfTenCallsBackOnceWhenTheFirstPictureArrives) {
    int arrivals = 0;
    Hearts().SetUp(
        FlyEffect::kHeartGroup, FixedPoint(FlightStart()),
        RewardEffect::Target(RewardEffect::kHeartCounter), [&arrivals] { ++arrivals; }, 10);
    // Too short for any picture to arrive. The longer wait below lets all ten land, which would
    // show a callback made per picture.
    Advance(0.3f);
    EXPECT_EQ(arrivals, 0);
    Advance(3.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Hearts().FlyingCount(), 0u);
}

TEST_F(RewardFlightTest, ThreeHeartsAreStoredAtOnceButCountedOnlyOnArrival) {
    PrefInfo::SetHeart(2);
    int landed = 0;
    eng::GameObject& listener = world->CreateObject("Counter Stand-In");
    // The listener receives a number of hearts, so the sum must reach 3 however the landings are
    // divided.
    FlyEffect::onHeartsLanded().Add(listener, [&landed](int hearts) { landed += hearts; });
    Hearts().FlyHearts(3, FixedPoint(FlightStart()));
    EXPECT_EQ(HeartManager::currentHeart(), 5) << "stored the moment they were won";
    // During the flight the two counts differ by the three hearts under way: 5 stored against 2
    // shown.
    EXPECT_EQ(FlyEffect::ShownHearts(), 2) << "the counter waits for the pictures";
    Advance(0.5f);
    EXPECT_EQ(FlyEffect::ShownHearts(), 2);
    EXPECT_EQ(landed, 0);
    Advance(2.5f);
    EXPECT_EQ(FlyEffect::ShownHearts(), 5);
    EXPECT_EQ(landed, 3);
}

TEST_F(RewardFlightTest, TheHudsHeartCounterShowsThreeMoreOnlyWhenTheFlightArrives) {
    Play(3);
    Frames(2);
    HeartIcon* counter = Get<GameUI>().heartIcon.Get();
    ASSERT_NE(counter, nullptr);
    PrefInfo::SetHeart(2);
    HeartManager::AddHeart(0);
    Frames(1);
    // Taken after the balance was set and a frame has run, so the comparison below is with the
    // counter as it stood just before the flight.
    const std::string before = counter->amountText->text;
    Hearts().FlyHearts(3, FixedPoint(FlightStart()));
    Frames(1);
    EXPECT_EQ(counter->amountText->text, before) << "the hearts are still on their way";
    EXPECT_EQ(HeartManager::currentHeart(), PrefInfo::GetHeart());
    Advance(3.0f);
    EXPECT_EQ(counter->amountText->text, std::to_string(HeartManager::currentHeart()));
    EXPECT_EQ(FlyEffect::HeldBackHearts(), 0);
}

TEST_F(RewardFlightTest, HeartsStandStillAtTimeScaleZeroYetAreStoredAlready) {
    PrefInfo::SetHeart(1);
    world->time().timeScale = 0.0f;
    Hearts().FlyHearts(3, FixedPoint(FlightStart()));
    // Three seconds is enough for a flight at normal speed, as the same wait shows once the scale
    // is back at 1.
    Advance(3.0f);
    EXPECT_EQ(FlyEffect::ShownHearts(), 1) << "the pictures wait with the game";
    EXPECT_EQ(PrefInfo::GetHeart(), 4) << "nothing is lost if the game ends now";
    world->time().timeScale = 1.0f;
    Advance(3.0f);
    EXPECT_EQ(FlyEffect::ShownHearts(), 4);
}

TEST_F(RewardFlightTest, APickedUpHeartIsStoredAtOnceAndCountedWhenItsPicturesLand) {
    Play(3);
    Frames(2);
    PrefInfo::SetHeart(2);
    HeartManager::AddHeart(0);
    eng::GameObject& pickup = world->CreateObject("Pickup Heart");
    Heart& heart = *pickup.AddComponent<Heart>();
    Frames(1);
    heart.Collect(true);
    EXPECT_EQ(PrefInfo::GetHeart(), 5) << "stored the moment it was taken";
    EXPECT_EQ(FlyEffect::ShownHearts(), 2) << "the counter waits for the pictures";
    // The stored balance is checked with no frame in between, but the pictures are looked for only
    // after one has run.
    Frames(1);
    EXPECT_GT(Hearts().FlyingCount(), 0u) << "the pickup's hearts fly to the counter";
    Advance(3.0f);
    EXPECT_EQ(FlyEffect::ShownHearts(), 5);
    EXPECT_EQ(FlyEffect::HeldBackHearts(), 0);
}

TEST_F(RewardFlightTest, EndingTheGameWhilePickedHeartsFlyLosesNone) {
    Play(3);
    PrefInfo::SetHeart(1);
    eng::GameObject& pickup = world->CreateObject("Pickup Heart");
    Heart& heart = *pickup.AddComponent<Heart>();
    Frames(1);
    // Freezing time keeps the pictures in the air, so the world is destroyed in the middle of the
    // flight.
    world->time().timeScale = 0.0f;
    heart.Collect(true);
    Advance(1.0f);
    ASSERT_EQ(FlyEffect::ShownHearts(), 1) << "still on their way";
    // Destroys the effect and the objects, so pickup and heart must not be used from here on; the
    // checks below read only static state.
    world.reset();
    EXPECT_EQ(PrefInfo::GetHeart(), 4);
    EXPECT_FALSE(Heart::flight().fly) << "no flight is left pointing at the gone effect";
}

}  // namespace
}  // namespace tovarra::test
