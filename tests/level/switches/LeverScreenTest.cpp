// The screen and lamp a lever carries show the state of the lever's first listener.
#include <string>

#include "SwitchTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "level/Lever.h"
#include "level/LeverScreen.h"

namespace tovarra::test {
namespace {

// Fixture for one lever with its screen, lamp and listener. Build fills the pointers, which refer
// to objects in the test world, so they are good until the room or the hero is destroyed. Tests
// adjust the parts after Build and before the first frame, because the start state is taken from
// them then.
class LeverScreenTest : public SwitchTest {
protected:
    // A lever in a room with one listener, a screen and a lamp.
    void Build(bool fanLever, bool listenerActive) {
        room = &MakeGroup("Room");
        listener = &MakeListener("Fan", ColorType::Blue, room, {5.0f, 0.0f});
        listener->fan = fanLever;
        listener->active = listenerActive;
        lever = &MakeLever("Lever", ColorType::Blue, room);
        lever->isFan = fanLever;

        eng::GameObject& screenObject = MakeGroup("Screen", &lever->gameObject());
        screen = screenObject.AddComponent<LeverScreen>();
        screen->fan = &MakeGroup("FanPicture", &screenObject);
        screen->on = MakeGroup("On", &screenObject).AddComponent<eng::Label>();
        screen->off = MakeGroup("Off", &screenObject).AddComponent<eng::Label>();
        lever->leverScreen = screen;
        lamp = &MakeGroup("Lamp", &lever->gameObject());
        lever->light = lamp;
        // The hero is not a child of the room, so whoever tears the room down must destroy the
        // hero separately.
        hero = &MakeBody("Hero", "Hero", {-6.0f, 0.6f});
    }

    // Side -1 puts the hero at x = -0.3 and +1 at x = 0.3. It then jumps back without crossing the
    // lever, so one call makes contact from one side.
    void TouchFrom(int side) {
        Place(*hero, {0.3f * static_cast<float>(side), 0.6f});
        Frames(2);
        Place(*hero, {-6.0f, 0.6f});
        Frames(10);  // the handle's swing is over
    }

    // If both labels or neither are active, the failure is recorded here and the state of the "on"
    // label is still returned.
    bool ShowsOn() const {
        const bool on = screen->on->gameObject().activeSelf();
        EXPECT_NE(on, screen->off->gameObject().activeSelf()) << "exactly one label shows";
        return on;
    }

    eng::GameObject* room = nullptr;
    ProbeListener* listener = nullptr;
    Lever* lever = nullptr;
    LeverScreen* screen = nullptr;
    eng::GameObject* lamp = nullptr;
    eng::Rigidbody2D* hero = nullptr;
};

TEST_F(LeverScreenTest, ShowsTheFirstListenersStateAtStart) {
    struct Case {
        bool listenerActive;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.listenerActive ? "active listener" : "idle listener");
        // On the second pass the previous setup is still in the world and has to go before Build
        // makes a new one.
        if (room != nullptr) {
            world.Destroy(*room);
            world.Destroy(hero->gameObject());
            Frames(1);
        }
        // Clearing the log ensures that the "Lever True" or "Lever False" line checked below comes
        // from this setup.
        eng::Log::ClearCaptured();
        Build(/*fanLever=*/true, c.listenerActive);
        Frames(1);
        EXPECT_EQ(ShowsOn(), c.listenerActive);
        EXPECT_EQ(lamp->activeSelf(), c.listenerActive);
        EXPECT_TRUE(
            eng::Log::Contains(std::string("Lever ") + (c.listenerActive ? "True" : "False")));
        // The fan picture spins only while the screen shows "on".
        const float before = screen->fan->localRotation();
        Frames(5);
        // Measured as a difference, because the frame run after Build may already have turned the
        // picture.
        EXPECT_FLOAT_EQ(screen->fan->localRotation() - before,
                        c.listenerActive ? 5 * LeverScreen::kFanDegreesPerFrame : 0.0f);
    }
}

// The fan starts on, so the first flip turns the screen off. The second touch comes from the other
// side and is a real flip, as the two journal entries prove, yet the screen stays off.
TEST_F(LeverScreenTest, AFanLeverShowsTheFansNewStateForGoodAfterItsFirstFlip) {
    Build(/*fanLever=*/true, /*listenerActive=*/true);
    Frames(1);
    ASSERT_TRUE(ShowsOn());
    TouchFrom(-1);
    EXPECT_FALSE(ShowsOn());
    TouchFrom(+1);
    EXPECT_FALSE(ShowsOn());
    EXPECT_EQ(journal.size(), 2u) << "both flips reached the fan";
    EXPECT_TRUE(lamp->activeSelf()) << "the lamp follows the fan's own flag";
}

TEST_F(LeverScreenTest, ListenersThatToggleOnLeversFlipTheScreenEachTime) {
    Build(/*fanLever=*/false, /*listenerActive=*/true);
    // Makes the listener toggle on each flip; without it the first flip would hold it for good.
    listener->knowsLevers = true;
    Frames(1);
    ASSERT_TRUE(ShowsOn());
    struct Step {
        int side;
        bool listenerActive;
    };
    // Sides alternate so that each touch flips. From an active start, the first touch makes the
    // listener idle with the screen on and the lamp off; the second makes it active with the
    // screen off and the lamp on.
    for (const Step step : {Step{-1, false}, Step{+1, true}, Step{-1, false}}) {
        TouchFrom(step.side);
        EXPECT_EQ(listener->IsActive(), step.listenerActive);
        // Read after the listener flipped: the screen shows the opposite of its flag.
        EXPECT_EQ(ShowsOn(), !step.listenerActive);
        EXPECT_EQ(lamp->activeSelf(), step.listenerActive);
    }
}

TEST_F(LeverScreenTest, ALeverWithoutListenersLeavesItsScreenAndLampAlone) {
    Build(/*fanLever=*/false, /*listenerActive=*/true);
    listener->type = ColorType::Red;  // no longer on the lever's channel
    // With a listener, the start would set screen and lamp alike, both to its flag. Screen off
    // with lamp on is therefore a mix that shows neither was written.
    screen->isActive = false;
    lamp->SetActive(true);
    Frames(1);
    TouchFrom(-1);
    EXPECT_FALSE(ShowsOn());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FLOAT_EQ(lever->buttonTransform->localRotation(), -Lever::kSwingDegrees)
        << "it still swings";
}

}  // namespace
}  // namespace tovarra::test
