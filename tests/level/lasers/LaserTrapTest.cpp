// Laser traps as switch listeners: levers from either side, plates held down, the fade, the hum.
#include <string>
#include <vector>

#include "LaserTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "level/LaserTrap.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "services/SettingPanel.h"

namespace tovarra::test {
namespace {

// One green trap in a room, resting on, with its far post 2.5 above the near one. Switches made in
// the same room with the same colour drive it; other tests call OnActivated directly.
class LaserTrapTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        MakeGround();
        room = &MakeGroup("Room");
        trap =
            PlacePrefab("LaserTrap", {4.0f, 0.0f},
                        {{"LaserTrap.colorType", "Green"}, {"LaserTrap.span", {0.0f, 2.5f}}}, room)
                .GetComponent<LaserTrap>();
    }
    void TearDown() override {
        // The sound setting is static, so a test that ends with it off would silence later ones.
        SettingPanel::isSFXEnabled = true;
        LaserTest::TearDown();
    }
    // Asks both the trap's state and its collider, so a test notices if the two disagree.
    bool Kills() const { return trap->IsDeadly() && trap->edgeCollider2D->enabled(); }
    float Alpha() const { return trap->lr->startColor.a; }

    eng::GameObject* room = nullptr;
    LaserTrap* trap = nullptr;
};

// A walker coming at the lever from `side` (-1 left, +1 right) and stopping on it.
struct Pass {
    int side;
    bool killsAfter;
};

TEST_F(LaserTrapTest, ALeverTurnsTheBeamOffAndOnOnlyWhenPassedFromTheOtherSide) {
    MakeLever("Lever", ColorType::Green, room, {0.0f, 0.0f});
    eng::Rigidbody2D& hero = MakeBody("Hero", "Hero", {-2.0f, 0.6f});
    Frames(2);
    ASSERT_TRUE(Kills());
    // Starting from on, a pass from the left switches off and a second one from the left changes
    // nothing. The first pass from the right switches on again, the next does nothing, and the
    // last from the left switches off.
    const Pass passes[] = {{-1, false}, {-1, false}, {+1, true}, {+1, true}, {-1, false}};
    for (const Pass& pass : passes) {
        // Steps clear of the lever first, so each pass is a fresh contact even when the side stays
        // the same. Stopping at 0.15 and not at 0 keeps the body on the side it came from.
        Place(hero, {2.0f * pass.side, 0.6f});
        Frames(2);
        Place(hero, {0.15f * pass.side, 0.6f});
        Frames(2);
        EXPECT_EQ(Kills(), pass.killsAfter) << "after a pass from side " << pass.side;
        EXPECT_EQ(trap->IsActive(), pass.killsAfter);
    }
    EXPECT_TRUE(trap->triggerObjs.empty()) << "a lever never holds the trap";
}

TEST_F(LaserTrapTest, APlateHoldsTheBeamOffOnlyWhilePressed) {
    MakePlate("Plate", ColorType::Green, room, {0.0f, 0.0f});
    eng::Rigidbody2D& hero = MakeBody("Hero", "Hero", {-2.0f, 0.3f});
    Frames(2);
    Place(hero, {0.0f, 0.3f});
    Frames(2);
    EXPECT_FALSE(Kills());
    Place(hero, {-2.0f, 0.3f});
    Frames(2);
    EXPECT_TRUE(Kills());
    // A lever flips IsActive, whereas a plate overrides it just while pressed; that is why the
    // beam returns by itself on release.
    EXPECT_TRUE(trap->IsActive()) << "a plate leaves the resting state alone";
}

TEST_F(LaserTrapTest, SwitchedOffItStopsKillingAtOnceWhileItsLightFadesForASecond) {
    // A bare object with the tag is enough here, as the trap is called directly and no lever has
    // to be worked.
    eng::GameObject& lever = MakeGroup("Lever", room);
    lever.tag = "Lever";
    Seconds(1.2f);
    ASSERT_FLOAT_EQ(Alpha(), 1.0f) << "faded in";
    trap->OnActivated(lever);
    // No frame has run since the call, so the trap must stop killing inside OnActivated and not in
    // its next update.
    EXPECT_FALSE(Kills()) << "in the same step";
    Frames(1);
    EXPECT_GT(Alpha(), 0.9f) << "still to be seen";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(LaserTrapTest, ItsHumFollowsTheBeamAndStopsWhenSoundIsSwitchedOffMidLevel) {
    eng::GameObject& lever = MakeGroup("Lever", room);
    lever.tag = "Lever";
    Frames(2);
    eng::AudioSource& hum = *trap->hum;
    EXPECT_TRUE(hum.isPlaying());
    SettingPanel::isSFXEnabled = false;
    // The flag and the event are separate: setting the flag tells nobody, and the event is what
    // reaches a trap that is already humming.
    SettingPanel::onSoundChanged().Invoke(false);
    EXPECT_FALSE(hum.isPlaying()) << "sound switched off";
    SettingPanel::isSFXEnabled = true;
    SettingPanel::onSoundChanged().Invoke(true);
    EXPECT_TRUE(hum.isPlaying()) << "sound back on";
    trap->OnActivated(lever);
    EXPECT_FALSE(hum.isPlaying()) << "beam off";
    // This time no event is sent. The next call turns the beam back on, and the trap has to read
    // the flag itself before starting the hum.
    SettingPanel::isSFXEnabled = false;
    trap->OnActivated(lever);
    EXPECT_FALSE(hum.isPlaying()) << "beam on while sound is off";
}

TEST_F(LaserTest, PostsOnOneSpotMakeAHarmlessTrapNotACrash) {
    eng::GameObject& object = PlacePrefab("LaserTrap", {0.0f, 0.0f});
    auto* trap = object.GetComponent<LaserTrap>();
    // Moved before the first frame, so the trap sets itself up with an edge of no length, and its
    // collider has to stay off.
    trap->right->SetLocalPosition(trap->left->localPosition());
    Frames(3);
    EXPECT_FALSE(trap->edgeCollider2D->enabled());
}

}  // namespace
}  // namespace tovarra::test
