// Small scene components: the tutorial pop-up's animation relay and the safe-area inset.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "ui/SafeAreaHandler.h"
#include "ui/TutPopUp1.h"

namespace tovarra::test {
namespace {

// Adds a figure below the pop-up with its skeleton, skin and first animation set. These fields
// must be filled before the first world step, when the figure starts up with them.
eng::SkeletonAnimation& AddTutorialFigure(eng::World& world, eng::GameObject& parent) {
    eng::GameObject& figure = world.CreateObject("Figure", &parent);
    auto* skeleton = figure.AddComponent<eng::SkeletonAnimation>();
    skeleton->skeletonData.path = "skeletons/hero/hero.json";
    skeleton->initialSkin = "blue";
    skeleton->initialAnimation = "idle1";
    return *skeleton;
}

TEST(TutPopUp1Test, ItsEventsPlayAndQueueAnimationsOnTheNamedFigure) {
    eng::World world;
    eng::GameObject& popUp = world.CreateObject("Tutorial Pop-Up");
    auto* relay = popUp.AddComponent<TutPopUp1>();
    eng::SkeletonAnimation& first = AddTutorialFigure(world, popUp);
    eng::SkeletonAnimation& second = AddTutorialFigure(world, popUp);
    // The position in this list is the number an event uses: 0 means first, 1 means second.
    relay->anims = {&first, &second};
    // Starts both figures, so their skeleton data can be read below.
    world.StepFrames(1);
    const auto& animations = second.skeleton().data().animations;
    ASSERT_GE(animations.size(), 2u);
    // Taken from the loaded data, so the test depends on no animation name beyond idle1.
    const std::string shown = animations[1].name;

    // The integer 1 selects the second figure, the string names the animation, and the float 1
    // makes it loop.
    eng::AnimationEvent play{TutPopUp1::kPlayEvent, 0.0f, 1, 1.0f, shown};
    EXPECT_EQ(eng::AnimationEventRegistry::Dispatch(popUp, play), 1);
    EXPECT_EQ(second.CurrentAnimationName(), shown);
    EXPECT_TRUE(second.state().Current(0)->loop);
    EXPECT_EQ(first.CurrentAnimationName(), "idle1") << "only the named figure changes";

    eng::AnimationEvent queued{TutPopUp1::kAddEvent, 0.0f, 0, 0.0f, shown};
    eng::AnimationEventRegistry::Dispatch(popUp, queued);
    // No frame has run since the event, so the queued animation cannot have taken over yet.
    EXPECT_EQ(first.CurrentAnimationName(), "idle1") << "queued after the current one";

    // Index 7 lies beyond the two figures in the list.
    eng::AnimationEvent stray{TutPopUp1::kPlayEvent, 0.0f, 7, 1.0f, shown};
    eng::AnimationEventRegistry::Dispatch(popUp, stray);
    EXPECT_EQ(first.CurrentAnimationName(), "idle1") << "a figure it does not have is skipped";
}

TEST(SafeAreaHandlerTest, InsetsBothSidesByTheLeftMarginAndClearsTheVerticalOffsets) {
    // The safe area is shared by all worlds in the process, so it is saved here and put back right
    // after the step that needs it.
    const eng::Rect before = eng::Screen::safeArea();
    eng::World world;
    eng::GameObject& content = world.CreateObject("Content");
    auto* rect = content.AddComponent<eng::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    // With stretched anchors and a centred pivot, these values mean a lower offset of 10 + 20 / 2
    // = 20 and an upper one of 10 - 20 / 2 = 0, the figures the handler records as min and max.
    rect->anchoredPosition = {0.0f, 10.0f};
    rect->sizeDelta = {0.0f, -20.0f};
    auto* handler = content.AddComponent<SafeAreaHandler>();
    eng::Screen::SetSafeArea({44.0f, 30.0f, 1000.0f, 1800.0f});
    world.StepFrames(1);
    eng::Screen::SetSafeArea(before);
    EXPECT_FLOAT_EQ(handler->rect.x, 44.0f);
    EXPECT_EQ(handler->min, eng::Vec2(0.0f, 20.0f)) << "the offsets it had";
    EXPECT_EQ(handler->max, eng::Vec2(0.0f, 0.0f));
    // The left margin of 44 is taken from both sides, so the width shrinks by 2 x 44 = 88. Equal
    // insets leave the position at 0.
    EXPECT_EQ(rect->sizeDelta, eng::Vec2(-88.0f, 0.0f));
    EXPECT_EQ(rect->anchoredPosition, eng::Vec2(0.0f, 0.0f));
}

}  // namespace
}  // namespace tovarra::test
