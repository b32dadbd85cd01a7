// The gallery's small components on their own, in bare worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/gallery/AnimationCycler.h"
#include "app/gallery/FigureEightMover.h"
#include "app/gallery/LanguageSample.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"

namespace tovarra {
namespace {

// One row of the table below: the cycler's two limits, the length of an animation, and the time it
// should stay on, all in seconds.
struct HoldCase {
    float shortest;
    float longest;
    float duration;
    float expected;
};

class CyclerHold : public ::testing::TestWithParam<HoldCase> {};

// The hold time is the animation's duration kept within the two limits. With 1.5 and 3.0, a
// duration of 0.4 is raised to 1.5, 2.2 stays as it is and 9.0 is cut to 3.0.
TEST_P(CyclerHold, KeepsShortAnimationsOnLongEnoughAndCutsLongOnes) {
    eng::World world;
    auto* cycler = world.CreateObject("Hero").AddComponent<AnimationCycler>();
    cycler->shortestSeconds = GetParam().shortest;
    cycler->longestSeconds = GetParam().longest;
    EXPECT_FLOAT_EQ(cycler->HoldSeconds(GetParam().duration), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CyclerHold,
                         ::testing::Values(HoldCase{1.5f, 3.0f, 0.4f, 1.5f},
                                           HoldCase{1.5f, 3.0f, 2.2f, 2.2f},
                                           HoldCase{1.5f, 3.0f, 9.0f, 3.0f},
                                           HoldCase{1.5f, 3.0f, 0.0f, 1.5f},
                                           // A longest below the shortest holds the shortest.
                                           HoldCase{2.0f, 1.0f, 5.0f, 2.0f}));

// Builds a skeleton and its cycler on one object, with the caption label on another. Equal limits
// of 0.5 fix the hold at half a second whatever an animation's real length, so the tests can count
// frames. The world owns everything; the reference is good only while it lives. A second call adds
// another object of the same name, so callers keep the reference instead of searching by name.
eng::SkeletonAnimation& AddHero(eng::World& world, const std::string& first) {
    eng::GameObject& hero = world.CreateObject("Hero");
    auto* skeleton = hero.AddComponent<eng::SkeletonAnimation>();
    skeleton->skeletonData.path = "skeletons/hero/hero.json";
    skeleton->initialSkin = "blue";
    skeleton->initialAnimation = "idle1";
    auto* cycler = hero.AddComponent<AnimationCycler>();
    cycler->firstAnimation = first;
    cycler->shortestSeconds = 0.5f;
    cycler->longestSeconds = 0.5f;
    eng::GameObject& caption = world.CreateObject("Caption");
    cycler->caption = caption.AddComponent<eng::Label>();
    return *skeleton;
}

TEST(AnimationCyclerTest, StepsThroughTheFileOrderAndWrapsAround) {
    eng::World world;
    eng::SkeletonAnimation& skeleton = AddHero(world, "");
    // The cycler has its list of names and its first choice only once a frame has run. With an
    // empty first name it begins at index 0.
    world.StepFrames(1);
    auto* cycler = skeleton.GetComponent<AnimationCycler>();
    const auto& animations = skeleton.skeleton().data().animations;
    ASSERT_GE(animations.size(), 2u);
    ASSERT_EQ(cycler->animationNames().size(), animations.size());
    EXPECT_EQ(cycler->currentAnimation(), animations[0].name);
    EXPECT_EQ(skeleton.CurrentAnimationName(), animations[0].name);
    // Half a second each at 60 frames a second.
    world.StepFrames(30);
    EXPECT_EQ(skeleton.CurrentAnimationName(), animations[1].name);
    // The cycler stands at index 1 here, so one call fewer than there are animations brings it
    // just past the end: with 5 animations, 1 + 4 = 5, which wraps to 0.
    for (std::size_t i = 1; i < animations.size(); ++i) {
        cycler->ShowNext();
    }
    EXPECT_EQ(cycler->currentIndex(), 0) << "after the last comes the first again";
    EXPECT_NE(cycler->caption->text.find(animations[0].name), std::string::npos)
        << cycler->caption->text;
}

TEST(AnimationCyclerTest, BeginsAtTheNamedAnimationOrSaysItHasNone) {
    eng::World world;
    eng::SkeletonAnimation& named = AddHero(world, "run");
    eng::SkeletonAnimation& unknown = AddHero(world, "moonwalk");
    // The captured log is shared by the tests in this process; emptying it here means that the
    // line found below comes from this frame.
    eng::Log::ClearCaptured();
    world.StepFrames(1);
    EXPECT_EQ(named.CurrentAnimationName(), "run");
    // An unknown name is logged and the cycler falls back to the first animation of the file.
    EXPECT_EQ(unknown.GetComponent<AnimationCycler>()->currentIndex(), 0);
    EXPECT_TRUE(eng::Log::Contains("no animation 'moonwalk'"));
}

TEST(AnimationCyclerTest, WithoutASkeletonItReportsAndStaysIdle) {
    eng::World world;
    auto* cycler = world.CreateObject("Empty").AddComponent<AnimationCycler>();
    eng::Log::ClearCaptured();
    world.StepFrames(2);
    // Index -1 stands for no animation at all, as opposed to 0 for the first one.
    EXPECT_EQ(cycler->currentIndex(), -1);
    EXPECT_TRUE(eng::Log::Contains("no valid SkeletonAnimation"));
}

// A moment given as a part of the loop, with the offset from the centre expected there.
struct FigureCase {
    double fractionOfPeriod;
    float x;
    float y;
};

class FigureEight : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureEight, CrossesItsCentreTwicePerLoopAndReachesItsExtent) {
    eng::World world;
    auto* mover = world.CreateObject("Comet").AddComponent<FigureEightMover>();
    mover->extent = {2.0f, 0.5f};
    mover->periodSeconds = 4.0f;
    eng::Vec2 offset = mover->OffsetAt(GetParam().fractionOfPeriod * 4.0);
    EXPECT_NEAR(offset.x, GetParam().x, 1e-5f);
    EXPECT_NEAR(offset.y, GetParam().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureEight,
    ::testing::Values(FigureCase{0.0, 0.0f, 0.0f}, FigureCase{0.125, std::sqrt(2.0f), 0.5f},
                      FigureCase{0.25, 2.0f, 0.0f}, FigureCase{0.375, std::sqrt(2.0f), -0.5f},
                      FigureCase{0.5, 0.0f, 0.0f}, FigureCase{0.75, -2.0f, 0.0f},
                      FigureCase{1.0, 0.0f, 0.0f}));

TEST(FigureEightMoverTest, FliesAroundWhereItStartedAndComesBack) {
    eng::World world;
    eng::GameObject& comet = world.CreateObject("Comet");
    comet.SetLocalPosition({3.0f, -1.0f});
    auto* mover = comet.AddComponent<FigureEightMover>();
    mover->periodSeconds = 1.0f;
    // At 60 frames a second 15 frames are a quarter of the one-second period, where x is at its
    // full extent. The 45 frames further down complete the loop, so the comet is back at its
    // starting point.
    world.StepFrames(15);
    EXPECT_NEAR(comet.position().x, 3.0f + mover->extent.x, 1e-3f);
    world.StepFrames(45);
    EXPECT_NEAR(comet.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(comet.position().y, -1.0f, 1e-3f);
}

TEST(FigureEightMoverTest, AZeroPeriodStandsStill) {
    eng::World world;
    auto* mover = world.CreateObject("Comet").AddComponent<FigureEightMover>();
    mover->periodSeconds = 0.0f;
    // A NaN is not equal to anything, so this comparison also rules out one coming from a division
    // by the zero period.
    EXPECT_EQ(mover->OffsetAt(1.3), eng::Vec2{});
}

TEST(LanguageSampleTest, FillsThePatternFromItsOwnLanguageAndFont) {
    // The shared language is English while the sample asks for Korean, so a sample that read the
    // shared table would fail below.
    eng::Localization::Shared().SetLanguage("en");
    eng::World world;
    eng::GameObject& object = world.CreateObject("Sample");
    auto* label = object.AddComponent<eng::Label>();
    auto* sample = object.AddComponent<LanguageSample>();
    sample->language = "kr";
    // There are three placeholders but only two keys: the one without a key must stay in the text
    // as it is written.
    sample->pattern = "<b>{0}</b> / {1} / {2}";
    sample->keys = {"/Common/CloseText", "/Common/BuyText"};
    world.StepFrames(1);
    // A table of its own supplies the expected texts, so looking them up leaves the shared
    // language alone.
    eng::Localization korean;
    ASSERT_TRUE(korean.SetLanguage("kr"));
    EXPECT_EQ(label->text, "<b>" + korean.Get("/Common/CloseText") + "</b> / " +
                               korean.Get("/Common/BuyText") + " / {2}");
    EXPECT_NE(korean.Get("/Common/CloseText"), eng::Localization::Shared().Get("/Common/CloseText"))
        << "the game's language stays English; the sample is Korean";
    EXPECT_EQ(label->font, korean.FontFor("kr").path.string());
}

TEST(LanguageSampleTest, AnUnknownLanguageFallsBackToEnglishWithALogLine) {
    eng::World world;
    eng::GameObject& object = world.CreateObject("Sample");
    auto* label = object.AddComponent<eng::Label>();
    auto* sample = object.AddComponent<LanguageSample>();
    sample->language = "xx";
    sample->keys = {"/Common/CloseText"};
    eng::Log::ClearCaptured();
    world.StepFrames(1);
    // A Localization on which no language was set serves as the English reference here.
    EXPECT_EQ(label->text, eng::Localization().Get("/Common/CloseText"));
    EXPECT_TRUE(eng::Log::Contains("no table for language 'xx'"));
}

}  // namespace
}  // namespace tovarra
