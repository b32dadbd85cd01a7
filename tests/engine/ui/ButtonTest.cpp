/*
 * Drives buttons with pointers and checks the events, click counts and looks that result. The
 * fixture puts two buttons on one canvas, counts the clicks of both and writes the first one's
 * down, up and click events to a journal, so tests can check their order as well as their number.
 * Most tests send pointers through the helpers of the UI fixture; the last one feeds touches into
 * the input state instead and lets the UI pick them up from there. A press belongs to the pointer
 * that started it until that pointer is released or the hold is broken off.
 */
#include "UITestSupport.h"
#include "engine/input/InputState.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::test {
namespace {

// Positions are canvas units with y pointing up. The first button covers x 390 to 690 and y 900 to
// 1020, the other the same x range and y 540 to 660, so the two never overlap and kOnNothing
// misses both.
class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas("Canvas");
        object = &MakeButton(*canvas, "Play", {540, 960}, {300, 120}, &clicks);
        other = &MakeButton(*canvas, "Other", {540, 600}, {300, 120}, &otherClicks);
        button = object->GetComponent<Button>();
        // These listeners capture the fixture and write to its journal, which therefore has to
        // outlive the dispatching of events.
        button->onPointerDown.Add([this] { journal.push_back("down"); });
        button->onPointerUp.Add([this] { journal.push_back("up"); });
        button->onClick.Add([this] { journal.push_back("click"); });
    }

    static constexpr Vec2 kOnButton{540, 960};
    static constexpr Vec2 kOnOther{540, 600};
    static constexpr Vec2 kOnNothing{100, 1800};

    GameObject* canvas = nullptr;
    GameObject* object = nullptr;
    GameObject* other = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    int otherClicks = 0;
    std::vector<std::string> journal;
};

TEST_F(ButtonTest, ClicksOnlyWhenTheSamePointerGoesDownAndUpOnIt) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        int framesHeld;
        int clicks;
        int otherClicks;
    };
    const Case cases[] = {
        {"down and up in consecutive frames", kOnButton, kOnButton, 0, 1, 0},
        {"held for half a second", kOnButton, kOnButton, 30, 1, 0},
        {"released over another button", kOnButton, kOnOther, 5, 0, 0},
        {"pressed elsewhere, released on it", kOnOther, kOnButton, 5, 0, 0},
        {"pressed on nothing, released on it", kOnNothing, kOnButton, 5, 0, 0},
        {"released on nothing", kOnButton, kOnNothing, 5, 0, 0},
    };
    for (const Case& c : cases) {
        // The counters carry over between rows of the table, so they start again at zero for each.
        clicks = otherClicks = 0;
        Press(c.down);
        world.StepFrames(c.framesHeld);
        Release(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(otherClicks, c.otherClicks) << c.name;
    }
}

TEST_F(ButtonTest, DownUpAndClickArriveInOrderAcrossFrames) {
    Press(kOnButton);
    EXPECT_EQ(journal, std::vector<std::string>{"down"});
    EXPECT_TRUE(button->isPressed());
    world.StepFrames(3);
    Release(kOnButton);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_FALSE(button->isPressed());
}

// The up event goes to the button that was pressed, not to what lies under the pointer at release,
// so a listener can rely on every down here being followed by an up. No click is added.
TEST_F(ButtonTest, APointerReleasedElsewhereStillEndsThePress) {
    Press(kOnButton);
    Release(kOnNothing);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, UnusableButtonsIgnorePointers) {
    struct Case {
        const char* name;
        std::function<void()> makeUnusable;
    };
    const Case cases[] = {
        {"not interactable", [&] { button->interactable = false; }},
        {"in a group that is not interactable",
         [&] { canvas->AddComponent<CanvasGroup>()->interactable = false; }},
        {"button component disabled", [&] { button->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes act on the same button and canvas in each round, so they have to be undone
        // at the end of the loop body.
        c.makeUnusable();
        journal.clear();
        TapAt(kOnButton);
        EXPECT_TRUE(journal.empty());
        // Tap is the way to click from code, and it reports refusal by returning false under the
        // same conditions that stop a pointer.
        EXPECT_FALSE(button->Tap());
        EXPECT_EQ(clicks, 0);
        // All three changes are undone whichever case ran, so the next case begins with a usable
        // button and fails only for its own reason.
        button->interactable = true;
        button->SetEnabled(true);
        for (CanvasGroup* group : canvas->GetComponents<CanvasGroup>()) {
            world.Destroy(*group);
        }
        Frame();
    }
}

TEST_F(ButtonTest, TurningNonInteractableWhileHeldCancelsTheClick) {
    Press(kOnButton);
    // Whether the button may be used is looked at again on release: the hold still ends with an
    // up, but the click is withheld.
    button->interactable = false;
    Release(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, LooksPressedWhileHeldOverItAndDisabledWhenNotInteractable) {
    auto* image = object->GetComponent<Image>();
    auto* rect = object->GetComponent<RectTransform>();
    Frame();
    EXPECT_EQ(image->stateTint, button->normalColor);

    Press(kOnButton);
    EXPECT_EQ(image->stateTint, button->pressedColor);
    EXPECT_EQ(rect->feedbackScale, Vec2(button->pressedScale, button->pressedScale));
    // The pressed scale also enters the computed bounds, so the 300-unit width shrinks by the same
    // factor.
    EXPECT_NEAR(rect->CanvasBounds().width, 300 * button->pressedScale, 1e-3f);

    // The pointer moves off without being released. Only the look goes back to normal; the hold
    // survives, as dragging back restores the pressed colour without a new press.
    ui().InjectPointer({0, PointerPhase::Move, OnScreen(kOnNothing)});
    Frame();
    EXPECT_EQ(image->stateTint, button->normalColor) << "dragged off";
    ui().InjectPointer({0, PointerPhase::Move, OnScreen(kOnButton)});
    Frame();
    EXPECT_EQ(image->stateTint, button->pressedColor) << "dragged back";

    Release(kOnButton);
    EXPECT_EQ(image->stateTint, button->normalColor);
    EXPECT_EQ(rect->feedbackScale, Vec2(1, 1));

    button->interactable = false;
    Frame();
    EXPECT_EQ(image->stateTint, button->disabledColor);
}

// Presses are kept per pointer id: releasing pointer 1 clicks the other button and leaves pointer
// 0's hold as it was.
TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
    int otherDowns = 0;
    other->GetComponent<Button>()->onPointerDown.Add([&] { ++otherDowns; });
    Press(kOnButton, 0);
    Press(kOnOther, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(otherDowns, 1);
    EXPECT_TRUE(ui().IsPointerCaptured(0));
    EXPECT_TRUE(ui().IsPointerCaptured(1));
    Release(kOnOther, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(otherClicks, 1);
    Release(kOnButton, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui().IsPointerCaptured(0));
}

TEST_F(ButtonTest, AClickThatClosesItsPanelIsSafe) {
    // These handlers run after the counting one, while the click is still being dispatched, and
    // take away the canvas and the button itself. The event must get through its remaining
    // listeners all the same.
    button->onClick.Add([this] { canvas->SetActive(false); });
    button->onClick.Add([this] { world.Destroy(*object); });
    TapAt(kOnButton);
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(world.Find("Canvas/Play"), nullptr);
}

TEST_F(ButtonTest, HidingAHeldButtonEndsTheHoldAndComesBackUnshrunk) {
    Press(kOnButton);
    object->SetActive(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"})) << "a hold ends when hidden";
    EXPECT_EQ(object->GetComponent<RectTransform>()->feedbackScale, Vec2(1, 1));
    object->SetActive(true);
    // The hold ended when the object was hidden, so this release belongs to no press and must not
    // click, even though the button is back under the pointer.
    Release(kOnButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TouchesAndTheMouseFromTheInputStatePressButtons) {
    world.AddSystem(std::make_unique<InputState>());
    auto* input = world.GetSystem<InputState>();
    // Touches are output pixels from the top-left: canvas (540, 960) is pixel (540, 960) and
    // canvas (540, 600) is pixel (540, 1320).
    input->BeginTouch(7, {540, 960});
    // The touch only reaches the UI when a frame runs, and its id becomes the pointer id, hence
    // the capture check on 7.
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(ui().IsPointerCaptured(7));
    input->EndTouch(7, {540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);

    input->BeginTouch(Touch::kMouseTouchId, {540, 1320});
    // Pixel y 1330 is canvas y 590, still within the other button's 540 to 660, so this small drag
    // does not spoil the click.
    input->MoveTouch(Touch::kMouseTouchId, {540, 1330});
    Frame();
    input->EndTouch(Touch::kMouseTouchId, {540, 1330});
    Frame();
    EXPECT_EQ(otherClicks, 1);

    input->BeginTouch(8, {540, 960});
    Frame();
    input->CancelTouch(8);
    Frame();
    EXPECT_EQ(clicks, 1) << "a cancelled touch does not click";
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
}  // namespace eng::test
