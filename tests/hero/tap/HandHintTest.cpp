// The pointing hands: the hint shows where it is asked and goes at a level's set-up, the
// drag demonstration loops, and the first level's hand is shown on its first play only.
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "hero/HanTutLevel1.h"
#include "hero/HandMove.h"
#include "hero/HandTut.h"
#include "hero/HeroFixture.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

using HandHintTest = HeroFixture;

TEST_F(HandHintTest, TheHintShowsWhereAskedAndGoesWhenHidden) {
    eng::GameObject& object = world->CreateObject("Hand Hint");
    auto* hand = object.AddComponent<HandTut>();
    // One frame lets the component start, after which it is the shared instance and its object is
    // hidden.
    Steps(1);
    EXPECT_EQ(HandTut::Instance(), hand);
    EXPECT_FALSE(object.activeSelf()) << "hidden until asked for";
    hand->SetUp(2.0f, -1.5f, 0.0f);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(hand->isShown());
    EXPECT_FLOAT_EQ(object.localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(object.localPosition().y, -1.5f);
    Steps(2);
    EXPECT_TRUE(object.activeSelf()) << "stays until hidden";
    // Hide is static and works on the shared instance, so a caller needs no pointer to the hand.
    HandTut::Hide();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(hand->isShown());
}

// Follows one run of the loop by simulated time: unseen, press, slide, hold, then back and unseen.
// The waits build on each other, so a change to one stage's length shifts every check after it.
TEST_F(HandHintTest, TheDragDemonstrationPressesSlidesHoldsAndStartsAgain) {
    eng::GameObject* swipe = eng::SceneIO::InstantiatePrefab(*world, "HandSwipe", nullptr);
    ASSERT_NE(swipe, nullptr);
    eng::GameObject* handObject = swipe->Find("Hand");
    ASSERT_NE(handObject, nullptr);
    auto* hand = handObject->GetComponent<HandMove>();
    ASSERT_NE(hand, nullptr);
    const eng::Vec2 a = hand->a->localPosition();
    const eng::Vec2 b = hand->b->localPosition();
    // If the two positions coincided, the slide checks below would pass with a hand that never
    // moves.
    ASSERT_GT((b - a).Length(), 1.0f);
    EXPECT_FLOAT_EQ(handObject->localScale().x, 0.0f) << "unseen before the first run";
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(handObject->localScale().x, 1.0f) << "shown for the press";
    EXPECT_EQ(hand->anim->CurrentAnimationName(), HandMove::kPressAnimation);
    EXPECT_NEAR((handObject->localPosition() - a).Length(), 0.0f, 0.01f) << "presses at a";
    Seconds(0.3f);
    EXPECT_NEAR((handObject->localPosition() - a).Length(), 0.0f, 0.01f) << "the press lasts";
    int frames = 0;
    // The slide is followed by distance instead of a fixed time. The cap of 200 frames only stops
    // the loop if the hand never arrives; the check after it demands fewer than 60.
    while ((handObject->localPosition() - b).Length() > HandMove::kArrivedUnits && frames < 200) {
        const eng::Vec2 before = handObject->localPosition();
        Steps(1);
        ++frames;
        // Limits the movement of every single frame, so a jump straight to the target fails; the
        // small extra allows for float rounding.
        EXPECT_LE((handObject->localPosition() - before).Length(),
                  HandMove::kSlidePerFrame + 1e-4f);
    }
    EXPECT_LT(frames, 60) << "slides to b";
    // Arrival is seen at the end of a frame, and the hand gets one more to change to the hold
    // animation.
    Steps(1);
    EXPECT_EQ(hand->anim->CurrentAnimationName(), HandMove::kHoldAnimation);
    Seconds(0.3f);
    EXPECT_NEAR((handObject->localPosition() - b).Length(), 0.0f, HandMove::kArrivedUnits)
        << "holds at b";
    // Together with the 0.3 s above, this outlasts the hold, so the hand must have gone back by
    // now.
    Seconds(0.3f);
    EXPECT_NEAR((handObject->localPosition() - a).Length(), 0.0f, 0.01f) << "back at a";
    EXPECT_FLOAT_EQ(handObject->localScale().x, 0.0f) << "and unseen between runs";
    // The timers and flags must be ready for another run: delay3 is back at its full length, while
    // delay2 is still counting the rest.
    EXPECT_GT(hand->delay2, 0.0f) << "rests before the next run";
    EXPECT_FLOAT_EQ(hand->delay3, HandMove::kHoldSeconds);
    EXPECT_FALSE(hand->isFirst);
    EXPECT_FALSE(hand->isFirst2);
}

TEST_F(HandHintTest, TheFirstLevelsHandIsShownOnItsFirstPlayOnly) {
    // The level is set before the component is added, so the component finds it when it starts in
    // the step below.
    run->currentLevel = 1;
    eng::GameObject& firstPlay = world->CreateObject("Level 1 Hand");
    firstPlay.AddComponent<HanTutLevel1>();
    Steps(1);
    EXPECT_TRUE(firstPlay.activeSelf());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFirstTutHand), 1);
    bool logged = false;
    for (const auto& event : AnalyticsManager::SentEvents()) {
        // Only the start of the event name is compared, so the test does not depend on the version
        // that follows it.
        logged = logged || event.rfind("Tut_Level1_Version_", 0) == 0;
    }
    EXPECT_TRUE(logged) << "the first showing is counted";

    // A new object on the same profile stands in for the replay: the flag stored by the first one
    // is what hides it.
    eng::GameObject& replay = world->CreateObject("Level 1 Hand Again");
    replay.AddComponent<HanTutLevel1>();
    Steps(1);
    EXPECT_FALSE(replay.activeSelf()) << "a second play of level 1 has no hand";
}

// On level 2 the object stays visible and the flag stays 0, so the hand of level 1 is not used up
// by playing another level.
TEST_F(HandHintTest, OtherLevelsLeaveTheHandAndTheProfileAlone) {
    run->currentLevel = 2;
    eng::GameObject& object = world->CreateObject("Hand");
    object.AddComponent<HanTutLevel1>();
    Steps(1);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(PrefInfo::GetInt(pref_keys::kFirstTutHand), 0);
}

// Needs no world, as EventName is static. Dots become underscores, so "1.4.2" ends in "1_4_2", and
// a version without dots is kept as it is.
TEST(HanTutLevel1Event, NamesTheVersionWithUnderscores) {
    EXPECT_EQ(HanTutLevel1::EventName("1.4.2"), "Tut_Level1_Version_1_4_2");
    EXPECT_EQ(HanTutLevel1::EventName("7"), "Tut_Level1_Version_7");
}

}  // namespace
}  // namespace tovarra::test
