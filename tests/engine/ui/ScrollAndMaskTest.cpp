/*
 * Checks that a RectMask limits what is drawn, listed and clickable, and that a ScrollRect moves
 * its content by drags, flicks and a normalized position. The fixture builds a list taller than
 * its viewport, and the tests feed pointer events in and step frames so that the UI can handle
 * them. The content's anchoredPosition.y is the state to watch: 0 shows the top of the list, and
 * 1200 - 400 = 800 shows its end. Normalized positions run the other way, from 1 at the top to 0
 * at the bottom.
 */
#include "UITestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIExplorer.h"

namespace eng::test {
namespace {

// A 600x400 viewport centred on the canvas (x 240..840, y 760..1160) holding a 1200 tall list
// of six 200 tall buttons, the first at the top.
class ScrollAndMaskTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject& canvas = MakeCanvas("Canvas");
        viewport = &MakeBox(canvas, "View", {540, 960}, {600, 400});
        viewport->AddComponent<Image>()->color = Color::Clear();
        viewport->AddComponent<RectMask>();
        scroll = viewport->AddComponent<ScrollRect>();
        GameObject& list = world.CreateObject("List", viewport);
        content = list.AddComponent<RectTransform>();
        // The list hangs from the viewport's top edge and takes its full width, so a growing
        // anchoredPosition.y moves it up and brings later items into view.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        for (int i = 0; i < 6; ++i) {
            // Positions count from the list's lower-left corner, so item 0 is centred at 1100,
            // half a row below the top. Buttons are 180 tall in rows of 200, which leaves 10 units
            // free above and below. Each button counts its clicks in its own slot.
            MakeButton(list, "Item" + std::to_string(i), {300, 1100.0f - 200.0f * i}, {560, 180},
                       &clicks[i]);
        }
    }
    // Where item i is on the canvas now.
    Vec2 ItemCentre(int i) const {
        // The viewport's top edge less half a row, less the rows above, plus the scroll offset. It
        // has to be asked again after scrolling, since the result goes out of date.
        return {540, 1160 - 100 - 200.0f * i + content->anchoredPosition.y};
    }
    // Presses, moves in equal steps and releases where the last move ended, so the release adds no
    // distance. Each event gets its own frame, which spreads the drag over time and gives it a
    // speed.
    void DragBy(Vec2 from, float dy, int steps) {
        ui().InjectPointer({0, PointerPhase::Down, from});
        Frame();
        for (int s = 1; s <= steps; ++s) {
            ui().InjectPointer({0, PointerPhase::Move, from + Vec2{0, dy * s / steps}});
            Frame();
        }
        ui().InjectPointer({0, PointerPhase::Up, from + Vec2{0, dy}});
        Frame();
    }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks[6] = {};
};

TEST_F(ScrollAndMaskTest, TheMaskHidesAndUnblocksWhatLiesOutsideIt) {
    TapAt(ItemCentre(3));  // below the viewport
    EXPECT_EQ(clicks[3], 0);
    TapAt(ItemCentre(0));
    EXPECT_EQ(clicks[0], 1);

    std::vector<std::string> listed;
    for (const UIElementInfo& element : UIExplorer::List(world)) {
        listed.push_back(element.path);
    }
    // Item 1 covers 770..950 and is inside the viewport, while item 2 covers 570..750 and ends
    // just below its lower edge at 760.
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Canvas/View/List/Item0", "Canvas/View/List/Item1"}));

    DrawList list;
    UISystem::Draw(world, list);
    for (const DrawItem& item : list.items()) {
        if (item.sequence > 0) {  // everything but the viewport's own image is clipped
            EXPECT_EQ(item.clip, (Rect{240, 760, 600, 400}));
        }
    }
}

TEST_F(ScrollAndMaskTest, DraggingScrollsWithoutClickingAndStopsAtTheEnds) {
    // With inertia the content would glide on after the release, and the exact offsets below would
    // not hold.
    scroll->inertia = false;  // positions by hand only
    DragBy(ItemCentre(0), 300, 6);
    EXPECT_EQ(clicks[0], 0) << "a drag that started on a button does not click it";
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
    // Its centre is at 1060 - 800 + 300 = 560, still under 760, while item 2 has risen to 960.
    TapAt(ItemCentre(4));
    EXPECT_EQ(clicks[4], 0) << "item 4 is still below the viewport";
    TapAt(ItemCentre(2));
    EXPECT_EQ(clicks[2], 1);

    // The pointer ends far outside the viewport, yet the drag goes on and the offset stops at 800.
    DragBy(ItemCentre(2), 5000, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f) << "the last item rests at the bottom";
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    DragBy({540, 900}, -5000, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "the first item rests at the top";
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
}

TEST_F(ScrollAndMaskTest, SmallWobblesStillClick) {
    ui().InjectPointer({0, PointerPhase::Down, ItemCentre(1)});
    Frame();
    // A move of about 12.6 units is too short to count as a drag, so the button keeps its click
    // and the content stays exactly where it was.
    ui().InjectPointer({0, PointerPhase::Move, ItemCentre(1) + Vec2{4, 12}});
    Frame();
    ui().InjectPointer({0, PointerPhase::Up, ItemCentre(1) + Vec2{4, 12}});
    Frame();
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollAndMaskTest, AFlickGlidesOnAndSlowsToAStop) {
    DragBy({540, 900}, 150, 3);
    float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    world.StepFrames(10);
    float gliding = content->anchoredPosition.y;
    EXPECT_GT(gliding, released);
    // Long enough for the glide to end. The velocity must reach exactly zero, not just become
    // small, or the content would keep creeping.
    world.StepFrames(600);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    float settled = content->anchoredPosition.y;
    world.StepFrames(10);
    EXPECT_EQ(content->anchoredPosition.y, settled);
    EXPECT_LE(settled, 800.0f);
}

TEST_F(ScrollAndMaskTest, NormalizedPositionPlacesTheContent) {
    // Halfway along the 800 units of travel is an offset of 400.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eng::test
