/*
 * Decides which element gets a pointer when several lie on top of each other. The fixture overlaps
 * two buttons and taps the shared strip, and the pair of click counts tells who received the tap:
 * one of them, or neither when something blocks. Tests then vary sibling order, raycast settings,
 * groups, canvas sorting, transforms and screen scale. The rule they hold to is that hits follow
 * the drawing order, with the topmost target taking the pointer even if it cannot act on it.
 */
#include "UITestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRaycaster.h"

namespace eng::test {
namespace {

// Two overlapping buttons: A from x 300 to 500, B (drawn after A) from 400 to 600.
class HitTestTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Build();
    }
    // Callable more than once: it makes fresh objects, repoints a and b, and zeroes the counters.
    // The previous canvas must be destroyed first, or its buttons would still be there to take
    // taps.
    void Build() {
        clicksA = clicksB = 0;
        canvas = &MakeCanvas("Canvas");
        a = &MakeButton(*canvas, "A", {400, 1000}, {200, 200}, &clicksA);
        b = &MakeButton(*canvas, "B", {500, 1000}, {200, 200}, &clicksB);
    }
    // x = 450 lies in both buttons. The counts are swapped for zero as they are read, so each
    // result covers one tap only.
    std::pair<int, int> TapOverlap() {
        TapAt({450, 1000});
        return {std::exchange(clicksA, 0), std::exchange(clicksB, 0)};
    }

    GameObject* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(HitTestTest, TheLastDrawnTargetTakesThePointer) {
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 1));
    TapAt({320, 1000});
    EXPECT_EQ(std::exchange(clicksA, 0), 1) << "outside the overlap A is on top";
    // Index 0 makes B the first sibling, so A is now drawn later and lies on top.
    b->SetSiblingIndex(0);
    EXPECT_EQ(TapOverlap(), std::make_pair(1, 0)) << "sibling order decides";
}

TEST_F(HitTestTest, WhatLetsThePointerThroughAndWhatBlocksIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::pair<int, int> clicks;  // A, B
    };
    // The lambdas reach a, b and canvas through the fixture, so they see the objects of the latest
    // Build and not those that existed when the table was written. A result of {1, 0} means the
    // tap passed through B to A; {0, 0} means it was swallowed.
    const Case cases[] = {
        {"B's image is no raycast target",
         [&] { b->GetComponent<Image>()->raycastTarget = false; },
         {1, 0}},
        {"B is inactive", [&] { b->SetActive(false); }, {1, 0}},
        {"B's image is disabled", [&] { b->GetComponent<Image>()->SetEnabled(false); }, {1, 0}},
        {"B's group lets raycasts through",
         [&] { b->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {1, 0}},
        {"B is not interactable but still covers A",
         [&] { b->GetComponent<Button>()->interactable = false; },
         {0, 0}},
        {"B's group is not interactable but still covers A",
         [&] { b->AddComponent<CanvasGroup>()->interactable = false; },
         {0, 0}},
        {"B's button is disabled but its image covers A",
         [&] { b->GetComponent<Button>()->SetEnabled(false); },
         {0, 0}},
        {"an invisible blocker over both",
         [&] {
             // Created last under the canvas, the blocker is above both buttons. A fully clear
             // colour does not stop an image from catching pointers.
             GameObject& blocker = world.CreateObject("Blocker", canvas);
             blocker.AddComponent<RectTransform>()->Stretch();
             blocker.AddComponent<Image>()->color = Color::Clear();
         },
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removal has to be immediate, since the replacement is built and tapped right away.
        world.DestroyImmediate(*canvas);
        Build();
        c.change();
        EXPECT_EQ(TapOverlap(), c.clicks);
    }
}

TEST_F(HitTestTest, ALabelInsideAButtonPassesTheTapToIt) {
    Label& label = AddLabel(*b, "Text", "Go");
    // The label is now the only raycast target in B, so the click shows that a hit on a child is
    // passed up to the button on its parent.
    label.raycastTarget = true;
    b->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 1));
}

TEST_F(HitTestTest, HigherSortOrderWinsWhateverTheHierarchyOrder) {
    GameObject& overlay = MakeCanvas("Overlay", 5);
    int clicksTop = 0;
    MakeButton(overlay, "Top", {450, 1000}, {50, 50}, &clicksTop);
    // As first sibling the overlay would lie below the main canvas by hierarchy, so its click can
    // only come from sort order 5.
    overlay.SetSiblingIndex(0);
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 0));
    EXPECT_EQ(clicksTop, 1);

    overlay.GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 1));
    EXPECT_EQ(clicksTop, 1);
}

TEST_F(HitTestTest, ANestedCanvasWithItsOwnSortingRisesAboveItsSiblings) {
    // A's lower-left corner is at (300, 900), so (150, 100) inside it is canvas (450, 1000), the
    // very point TapOverlap uses.
    GameObject& popup = MakeBox(*a, "Popup", {150, 100}, {100, 100});  // inside A, over the overlap
    auto* nested = popup.AddComponent<Canvas>();
    int clicksPopup = 0;
    popup.AddComponent<Image>();
    popup.AddComponent<Button>()->onClick.Add([&] { ++clicksPopup; });
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 1)) << "drawn with A, so under B";
    // The sort order of a nested canvas counts only with this switch on; without it the popup
    // stays at its parent's place in the order.
    nested->overrideSorting = true;
    nested->sortOrder = 1;
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 0));
    EXPECT_EQ(clicksPopup, 1);
}

TEST_F(HitTestTest, ScaledAndTurnedElementsAreHitWhereTheyAreDrawn) {
    b->SetActive(false);
    a->SetLocalScale({0.5f, 0.5f});  // now 350..450
    TapAt({320, 1000});
    EXPECT_EQ(clicksA, 0);
    TapAt({440, 1000});
    EXPECT_EQ(clicksA, 1);

    a->SetLocalScale({2.0f, 0.25f});  // x 200..600, y 975..1025
    // The 400 x 50 bar becomes 50 x 400 about its centre. (400, 1150) is hit only after the turn,
    // and (250, 1000) would have been hit only before it.
    a->SetLocalRotation(90);          // x 375..425, y 800..1200
    TapAt({400, 1150});
    EXPECT_EQ(clicksA, 2);
    TapAt({250, 1000});
    EXPECT_EQ(clicksA, 2);
}

TEST_F(HitTestTest, ADisabledCanvasHidesAndUnblocksEverythingInIt) {
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(TapOverlap(), std::make_pair(0, 0));
    // The query has to agree with the tap: a disabled canvas neither receives pointers nor counts
    // as UI under them.
    EXPECT_FALSE(ui().IsOverUI(world, OnScreen({450, 1000})));
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_TRUE(ui().IsOverUI(world, OnScreen({450, 1000})));
}

TEST_F(HitTestTest, PointsAreMappedThroughTheCanvasScale) {
    Screen::SetOutputSize(2160, 3840);  // two screen points per canvas unit
    // 900 / 2 = 450 and 2000 / 2 = 1000, which is in the overlap, so B gets the click. Without the
    // division the point would miss both buttons.
    ui().Tap(0, {900, 2000});           // canvas (450, 1000)
    Frame();
    EXPECT_EQ(clicksB, 1);
}

}  // namespace
}  // namespace eng::test
