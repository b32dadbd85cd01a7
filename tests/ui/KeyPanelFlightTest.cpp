// Key pictures flying between the level and the HUD's key slots.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroContacts.h"
#include "level/KeyLockFlight.h"
#include "ui/KeyPanel.h"

namespace tovarra::test {
namespace {

// Follows the key pictures in screen pixels as they fly between an object in the level and a HUD
// slot. The flights are started through the same KeyFlight and KeyLockFlight hooks that the level
// code uses, and are checked at the start, on the way and after landing. A flight moves only the
// picture; filling or emptying the slot is a separate call.
constexpr float kFlight = 0.5f;
constexpr float kPixelTolerance = 0.5f;

class KeyPanelFlightTest : public CoreFixture {
protected:
    // The base set-up must come first, since the game and the world are used right after it. The
    // object sits away from the origin to give the flight some length.
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
        Play(3);
        levelObject = &world->CreateObject("Lock");
        levelObject->SetPosition({1.5f, -2.0f});
    }
    KeyPanel& Keys() { return Get<KeyPanel>(); }
    eng::RectTransform& Picture(int index) {
        return *Keys().flyKeys.at(static_cast<std::size_t>(index)).Get();
    }
    eng::Vec2 SlotOnScreen(int index) {
        return Keys().GetTarget(index)->GetComponent<eng::RectTransform>()->ScreenPosition();
    }
    // Converts the world position to pixels, the unit in which the slots and pictures are
    // compared.
    eng::Vec2 LevelObjectOnScreen() {
        return eng::Camera::main()->WorldToScreenPoint(levelObject->position());
    }
    void ExpectAt(int index, eng::Vec2 wanted) {
        const eng::Vec2 shown = Picture(index).ScreenPosition();
        EXPECT_NEAR(shown.x, wanted.x, kPixelTolerance);
        EXPECT_NEAR(shown.y, wanted.y, kPixelTolerance);
    }

    eng::GameObject* levelObject = nullptr;
};

TEST_F(KeyPanelFlightTest, ACollectedKeyFliesToItsSlotWhichFillsOnlyOnLanding) {
    ASSERT_TRUE(KeyFlight::fly);
    ASSERT_NE(eng::Camera::main(), nullptr);
    const eng::Vec2 from = LevelObjectOnScreen();
    const eng::Vec2 to = SlotOnScreen(1);
    ASSERT_GT(eng::Vec2::Distance(from, to), 100.0f) << "the flight has a way to go";

    KeyFlight::fly(1, *levelObject, kFlight);
    EXPECT_TRUE(Picture(1).gameObject().activeSelf());
    ExpectAt(1, from);
    Advance(kFlight / 2.0f);
    EXPECT_TRUE(Keys().isFlying(1));
    const eng::Vec2 halfway = eng::Vec2::Lerp(from, to, 0.5f);
    // Allows 5% of the path as error, so a 400 pixel flight may be 20 pixels off its midpoint.
    EXPECT_LT(eng::Vec2::Distance(Picture(1).ScreenPosition(), halfway),
              eng::Vec2::Distance(from, to) * 0.05f);
    EXPECT_EQ(Keys().ShownKeyCount(), 0) << "the slot waits for the key";

    // Brings the total to 0.55 s, just past the 0.5 s flight.
    Advance(kFlight / 2.0f + 0.05f);
    EXPECT_FALSE(Keys().isFlying(1));
    EXPECT_FALSE(Picture(1).gameObject().activeSelf()) << "the picture goes once it lands";
    ExpectAt(1, to);
    EXPECT_FALSE(Keys().isFlying(0)) << "the other slot's picture stayed put";
    // Landing alone leaves the count at 0; this call fills the slot.
    KeyFlight::showKey(1);
    EXPECT_EQ(Keys().ShownKeyCount(), 1);
}

TEST_F(KeyPanelFlightTest, AKeyHandedToAPrisonFliesFromItsSlotToTheLock) {
    ASSERT_TRUE(KeyLockFlight::fly);
    Keys().SetKey(0, true);
    const eng::Vec2 from = SlotOnScreen(0);
    // Empties the slot before the flight begins, so the key is never seen in both places.
    KeyLockFlight::setSlot(0, false);
    KeyLockFlight::fly(0, *levelObject, kFlight);
    EXPECT_EQ(Keys().ShownKeyCount(), 0) << "the key left its slot";
    ExpectAt(0, from);
    Advance(kFlight + 0.05f);
    EXPECT_FALSE(Picture(0).gameObject().activeSelf());
    ExpectAt(0, LevelObjectOnScreen());
}

TEST_F(KeyPanelFlightTest, ANewRunDropsAFlightOfTheLastOne) {
    KeyFlight::fly(0, *levelObject, kFlight);
    // Starts another level with the flight still at its beginning; the picture must be hidden
    // without having landed.
    Play(4);
    EXPECT_FALSE(Keys().isFlying(0));
    EXPECT_FALSE(Picture(0).gameObject().activeSelf());
}

}  // namespace
}  // namespace tovarra::test
