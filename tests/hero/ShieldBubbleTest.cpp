// The shield bubble's fade-in and pulse on a hero.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroFixture.h"
#include "hero/PlayerController.h"
#include "hero/ShieldPlayer.h"

namespace tovarra::test {
namespace {

class ShieldBubbleTest : public HeroFixture {
protected:
    ShieldPlayer& Bubble(PlayerController& hero) {
        return *hero.shieldObj->GetComponent<ShieldPlayer>();
    }
    float Alpha(PlayerController& hero) { return Bubble(hero).sr->color.a; }
};

// The checks fall at 0.04 s, 0.54 s and 1.14 s after the shield goes up: near the start, about
// halfway, and past the end of the one-second fade.
TEST_F(ShieldBubbleTest, FadesInOverASecondThenPulsesBetweenSixAndTenTenths) {
    MakeGround(-5.0f, 5.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    ASSERT_FALSE(hero.shieldObj->activeSelf()) << "no bubble before the shield";
    hero.SetShield(true);
    EXPECT_TRUE(hero.shieldObj->activeSelf());
    EXPECT_FALSE(Bubble(hero).isDown);
    Steps(2);
    EXPECT_LT(Alpha(hero), 0.2f) << "starts clear";
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(hero), 0.5f, 0.1f) << "halfway through the fade";
    EXPECT_FALSE(Bubble(hero).isReady);
    Seconds(0.6f);
    ASSERT_TRUE(Bubble(hero).isReady);
    // Each extreme starts at the opposite end of the range, so the first sample replaces it. The
    // 60 frames cover 1.2 s, in which the pulse must reach both ends.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Steps(1);
        lowest = std::min(lowest, Alpha(hero));
        highest = std::max(highest, Alpha(hero));
    }
    EXPECT_NEAR(lowest, 0.6f, 0.02f);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
}

// A second SetShield sets the fade value back to zero but leaves isReady true, so fade and pulse
// overlap.
TEST_F(ShieldBubbleTest, ARepeatedSetUpFadesInAgainWhileThePulseGoesOn) {
    MakeGround(-5.0f, 5.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.SetShield(true);
    Seconds(1.5f);
    ASSERT_TRUE(Bubble(hero).isReady);
    hero.SetShield(true);
    EXPECT_TRUE(Bubble(hero).isReady) << "the pulse is never stopped";
    // Read before any step, so this is the value the call itself left behind.
    EXPECT_FLOAT_EQ(Bubble(hero).a, 0.0f);
    // Two more seconds outlast the repeated fade, showing that the overlap does not end the
    // shield.
    Seconds(2.0f);
    EXPECT_TRUE(hero.shieldObj->activeSelf());
    EXPECT_TRUE(hero.isShield);
}

}  // namespace
}  // namespace tovarra::test
