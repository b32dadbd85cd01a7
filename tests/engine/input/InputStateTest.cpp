/*
 * Feeds an InputState with hand-made SDL events, virtual presses and touches, then checks what a
 * game would read from it frame by frame. Input is collected between frames and latched by
 * NextFrame, so the tests write first, call NextFrame, and only then read edges such as
 * GetActionDown or held state such as GetAction. Most tests share a fixture with a fresh
 * InputState; later ones build their own, one inside a World and two against the real SDL event
 * queue.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"

namespace eng {
namespace {

SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

SDL_Event PadStick(SDL_JoystickID pad, float travel) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // travel runs from -1 to 1. Scaling by 32767 keeps full travel inside Sint16, and the cast
    // cuts off the fraction: 0.2 becomes 6553, 0.8 becomes 26213 and -0.9 becomes -29490.
    event.caxis.value = static_cast<Sint16>(travel * 32767.0f);
    return event;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 buttons = 0) {
    SDL_Event event{};
    event.type = type;
    // Motion and button data are different members of the SDL_Event union, so just the one
    // matching the type is filled.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = buttons;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

class InputStateTest : public ::testing::Test {
protected:
    InputState input;
};

TEST_F(InputStateTest, KeyboardMapsKeysToActions) {
    struct Case {
        SDL_Scancode key;
        GameAction action;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, GameAction::Left},    {SDL_SCANCODE_A, GameAction::Left},
        {SDL_SCANCODE_RIGHT, GameAction::Right},  {SDL_SCANCODE_D, GameAction::Right},
        {SDL_SCANCODE_SPACE, GameAction::Jump},   {SDL_SCANCODE_W, GameAction::Jump},
        {SDL_SCANCODE_UP, GameAction::Jump},      {SDL_SCANCODE_TAB, GameAction::Switch},
        {SDL_SCANCODE_Z, GameAction::Zoom},       {SDL_SCANCODE_ESCAPE, GameAction::Back},
        {SDL_SCANCODE_AC_BACK, GameAction::Back},
    };
    // The count ties this table to the real one: a new key binding fails here until it gets a
    // case, which the loop alone would not notice.
    EXPECT_EQ(KeyBindings().size(), std::size(cases)) << "a binding without a case here";
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        input.HandleEvent(KeyEvent(c.key, true));
        input.NextFrame();
        for (GameAction action : kAllGameActions) {
            EXPECT_EQ(input.GetActionDown(action), action == c.action) << GameActionName(action);
            EXPECT_EQ(input.GetAction(action), action == c.action) << GameActionName(action);
        }
        EXPECT_TRUE(input.GetKeyDown(c.key));
        // Letting go before the next case is needed because several keys share an action. With
        // Left still held by the arrow key, pressing A would give no new down edge and the next
        // case would fail.
        input.HandleEvent(KeyEvent(c.key, false));
        input.NextFrame();
        EXPECT_TRUE(input.GetActionUp(c.action));
        EXPECT_FALSE(input.GetAction(c.action));
    }
    input.HandleEvent(KeyEvent(SDL_SCANCODE_Q, true));
    input.NextFrame();
    for (GameAction action : kAllGameActions) {
        EXPECT_FALSE(input.GetAction(action)) << "Q is not bound";
    }
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_Q));
}

TEST_F(InputStateTest, TapWithinOneFrameAndHoldAcrossFrames) {
    // Press and release both arrive before the frame is latched. Each leaves its edge, so a tap
    // shorter than a frame is still seen, while the held state takes the final value, false.
    input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    input.NextFrame();
    EXPECT_TRUE(input.GetActionDown(GameAction::Jump));
    EXPECT_TRUE(input.GetActionUp(GameAction::Jump));
    EXPECT_FALSE(input.GetAction(GameAction::Jump));
    input.NextFrame();
    EXPECT_FALSE(input.GetActionDown(GameAction::Jump)) << "edges last one frame";

    input.HandleEvent(KeyEvent(SDL_SCANCODE_A, true));
    input.NextFrame();
    input.HandleEvent(KeyEvent(SDL_SCANCODE_A, true, true));  // key repeat
    input.HandleEvent(KeyEvent(SDL_SCANCODE_LEFT, true));
    input.NextFrame();
    EXPECT_FALSE(input.GetActionDown(GameAction::Left));
    // An action is released when the last key holding it goes up; here LEFT is still down, so no
    // up edge appears.
    input.HandleEvent(KeyEvent(SDL_SCANCODE_A, false));
    input.NextFrame();
    EXPECT_TRUE(input.GetAction(GameAction::Left)) << "the arrow key still holds it";
    EXPECT_FALSE(input.GetActionUp(GameAction::Left));
}

TEST_F(InputStateTest, WritesDuringAFrameShowAtTheNextFrameStart) {
    input.NextFrame();
    input.SetVirtualAction(GameAction::Right, true);
    EXPECT_FALSE(input.GetAction(GameAction::Right))
        << "readers in this frame agree on the old state";
    input.NextFrame();
    EXPECT_TRUE(input.GetActionDown(GameAction::Right));
}

TEST_F(InputStateTest, VirtualWritersAndDevicesHoldTheirOwnPresses) {
    // The last argument tells the writers apart. The action stays on while at least one source
    // holds it: after writer 0 and W let go, writer 1 alone keeps Jump down, and releasing that
    // gives the up edge.
    input.SetVirtualAction(GameAction::Jump, true, 0);  // on-screen key
    input.SetVirtualAction(GameAction::Jump, true, 1);  // automation driver
    input.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    input.NextFrame();
    input.SetVirtualAction(GameAction::Jump, false, 0);
    input.HandleEvent(KeyEvent(SDL_SCANCODE_W, false));
    input.NextFrame();
    EXPECT_TRUE(input.GetAction(GameAction::Jump));
    input.SetVirtualAction(GameAction::Jump, false, 1);
    input.NextFrame();
    EXPECT_TRUE(input.GetActionUp(GameAction::Jump));
    EXPECT_FALSE(input.GetAction(GameAction::Jump));
}

TEST_F(InputStateTest, GamepadButtonsStickDeadZoneAndUnplugging) {
    struct Case {
        SDL_GameControllerButton button;
        GameAction action;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_A, GameAction::Jump},
                   Case{SDL_CONTROLLER_BUTTON_Y, GameAction::Switch},
                   Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GameAction::Switch},
                   Case{SDL_CONTROLLER_BUTTON_B, GameAction::Back},
                   Case{SDL_CONTROLLER_BUTTON_BACK, GameAction::Back},
                   Case{SDL_CONTROLLER_BUTTON_X, GameAction::Zoom},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameAction::Left},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameAction::Right}}) {
        // The button is released at the end of each pass, since Y and the left shoulder share
        // Switch, and B and BACK share Back; a button left down would hide the next one's down
        // edge.
        input.HandleEvent(PadButton(3, c.button, true));
        input.NextFrame();
        EXPECT_TRUE(input.GetActionDown(c.action))
            << SDL_GameControllerGetStringForButton(c.button);
        input.HandleEvent(PadButton(3, c.button, false));
        input.NextFrame();
    }

    input.HandleEvent(PadStick(3, 0.2f));
    input.NextFrame();
    EXPECT_FALSE(input.GetAction(GameAction::Right)) << "inside the dead zone";
    input.HandleEvent(PadStick(3, 0.8f));
    input.NextFrame();
    EXPECT_TRUE(input.GetActionDown(GameAction::Right));
    // The stick jumps from right to left with no event at the centre, so a single frame must carry
    // both the release of Right and the press of Left.
    input.HandleEvent(PadStick(3, -0.9f));
    input.NextFrame();
    EXPECT_TRUE(input.GetActionUp(GameAction::Right));
    EXPECT_TRUE(input.GetActionDown(GameAction::Left));

    // Pad 3 now holds Left, by the stick left at -0.9, and Jump; pad 4 holds Jump as well.
    // Removing pad 3 must drop both of its holds without any release events and leave pad 4's
    // press alone.
    input.HandleEvent(PadButton(3, SDL_CONTROLLER_BUTTON_A, true));
    input.HandleEvent(PadButton(4, SDL_CONTROLLER_BUTTON_A, true));
    input.NextFrame();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    input.HandleEvent(removed);
    input.NextFrame();
    EXPECT_FALSE(input.GetAction(GameAction::Left)) << "pulling the pad out lets go of its stick";
    EXPECT_TRUE(input.GetAction(GameAction::Jump)) << "the other pad still holds A";
}

TEST_F(InputStateTest, TouchPhasesOverFrames) {
    // The size turns SDL's finger fractions into pixels: 0.5 of 1000 and 0.5 of 500 give (500,
    // 250).
    input.SetScreenSize({1000.0f, 500.0f});
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    input.NextFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, Vec2(500.0f, 250.0f));
    input.NextFrame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    input.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
    input.NextFrame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input.touches()[0].delta.x, 100.0f, 1e-3);
    input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f));
    input.NextFrame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    input.NextFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, QuickTapShowsBeganThenEndedAndFingersAreSeparate) {
    input.BeginTouch(1, {10, 10});
    input.BeginTouch(2, {50, 50});
    // Finger 1 begins and ends before one latch. A touch has a single phase per frame, so Began is
    // shown first and Ended is put off to the next frame, with the lift position (12, 10).
    input.EndTouch(1, {12, 10});
    input.NextFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Began);
    input.CancelTouch(2);
    input.NextFrame();
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(1)->position, Vec2(12, 10));
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Canceled);
    // Finger 1 has already been shown as Ended, so the reused id starts a new touch. Both old
    // touches are dropped by this latch, which is why the count is 1.
    input.BeginTouch(1, {5, 5});  // the same finger id comes back
    input.NextFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
}

TEST_F(InputStateTest, LeftMouseButtonIsTouchMinusOne) {
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
    input.NextFrame();
    const Touch* mouse = input.FindTouch(Touch::kMouseTouchId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown());
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 35, 40, SDL_BUTTON_LMASK));
    input.NextFrame();
    EXPECT_EQ(input.FindTouch(Touch::kMouseTouchId)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.mousePosition(), Vec2(35, 40));
    // This motion reports no buttons and comes before the release in the same frame. The touch
    // must still finish as Ended, not as Moved.
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 60, 40, 0));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 60, 40));
    input.NextFrame();
    EXPECT_EQ(input.FindTouch(Touch::kMouseTouchId)->phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp());

    SDL_Event fromFinger = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    input.HandleEvent(fromFinger);
    // The first frame drops the ended touch of the real mouse. The finger's copy is never
    // released, so had it been accepted it would still be counted after the second.
    input.NextFrame();
    input.NextFrame();
    EXPECT_EQ(input.touchCount(), 0) << "SDL's mouse copy of a finger is not a second touch";
}

TEST_F(InputStateTest, AppEventsArriveInTheNextFrameOnceEach) {
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Minimizing and going to the background both mean Paused. Arriving in the same frame they are
    // merged, so the expected list has one Paused, after FocusLost in order of arrival.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.HandleEvent(background);
    EXPECT_TRUE(input.appEvents().empty());
    input.NextFrame();
    EXPECT_EQ(input.appEvents(), (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Paused}));
    input.NextFrame();
    EXPECT_TRUE(input.appEvents().empty());
    input.QueueAppEvent(AppEvent::Resumed);
    input.QueueAppEvent(AppEvent::FocusGained);
    input.NextFrame();
    EXPECT_TRUE(input.HasAppEvent(AppEvent::Resumed));
    EXPECT_TRUE(input.HasAppEvent(AppEvent::FocusGained));
    EXPECT_FALSE(input.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.HandleEvent(quit);
    input.NextFrame();
    // The second frame clears the event list, yet quitRequested stays true: it is a lasting flag,
    // not a one-frame event.
    input.NextFrame();
    EXPECT_TRUE(input.quitRequested()) << "a quit request is not forgotten after its frame";
}

TEST_F(InputStateTest, LosingFocusLetsGoOfKeysButNotVirtualPresses) {
    input.HandleEvent(KeyEvent(SDL_SCANCODE_D, true));
    input.SetVirtualAction(GameAction::Jump, true);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
    input.NextFrame();
    // No key-up or button-up is sent. Focus loss itself must release D, giving Right its up edge,
    // and must cancel the mouse touch rather than end it like a normal lift.
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.NextFrame();
    EXPECT_TRUE(input.GetActionUp(GameAction::Right));
    EXPECT_FALSE(input.GetKey(SDL_SCANCODE_D));
    EXPECT_TRUE(input.GetAction(GameAction::Jump));
    EXPECT_EQ(input.FindTouch(Touch::kMouseTouchId)->phase, TouchPhase::Canceled);
}

TEST_F(InputStateTest, OtherSystemsSeeEveryEvent) {
    int seen = 0;
    // The listener runs inside HandleEvent, without waiting for NextFrame. It captures seen by
    // reference while the fixture's input outlives this function, so it has to be removed before
    // the test returns.
    int handle = input.AddEventListener(
        [&](const SDL_Event& event) { seen += event.type == SDL_WINDOWEVENT; });
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    input.RemoveEventListener(handle);
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(seen, 1);
}

TEST(InputStateWorld, LatchesAtTheStartOfEveryWorldFrame) {
    World world;
    world.AddSystem(std::make_unique<InputState>());
    auto* input = world.GetSystem<InputState>();
    input->SetVirtualAction(GameAction::Zoom, true);
    // No NextFrame is called here: stepping the World does the latching, so the press shows within
    // this very step.
    world.StepFrames(1);
    EXPECT_TRUE(input->GetActionDown(GameAction::Zoom));
    world.StepFrames(1);
    EXPECT_FALSE(input->GetActionDown(GameAction::Zoom));
    EXPECT_TRUE(input->GetAction(GameAction::Zoom));
}

TEST(GameActionNames, RoundTripAndUnknownNames) {
    for (GameAction action : kAllGameActions) {
        EXPECT_EQ(ParseGameAction(GameActionName(action)), action);
    }
    EXPECT_EQ(GameActionName(GameAction::Switch), "switch");
    EXPECT_FALSE(ParseGameAction("fly").has_value());
    EXPECT_FALSE(ParseGameAction("Jump").has_value())
        << "names are lower case, as the driver sends them";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(InputStateSdl, ForwardedInputLeavesTheQueueToTheApplicationsLoop) {
    InputState input(InputState::EventSource::Forwarded);
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        GTEST_SKIP() << "SDL events unavailable here";
    }
    // The SDL queue is shared by the whole process. An event left over from elsewhere would be
    // polled first and upset the checks.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event jump = KeyEvent(SDL_SCANCODE_SPACE, true);
    ASSERT_EQ(SDL_PushEvent(&jump), 1);
    input.NextFrame();
    EXPECT_FALSE(input.GetAction(GameAction::Jump))
        << "a forwarded input never polls the queue itself";
    SDL_Event polled;
    // A result of 1 shows that the event outlived NextFrame; handing it to HandleEvent is then the
    // caller's job.
    ASSERT_EQ(SDL_PollEvent(&polled), 1);
    input.HandleEvent(polled);
    input.NextFrame();
    EXPECT_TRUE(input.GetActionDown(GameAction::Jump));
}

TEST(InputStateSdl, PollingInputDrainsTheQueueEachFrame) {
    InputState input(InputState::EventSource::Sdl);
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        GTEST_SKIP() << "SDL events unavailable here";
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Nothing is passed to HandleEvent, so the quit request can only have come through NextFrame
    // polling the queue.
    input.NextFrame();
    EXPECT_TRUE(input.HasAppEvent(AppEvent::QuitRequested));
}

}  // namespace
}  // namespace eng
