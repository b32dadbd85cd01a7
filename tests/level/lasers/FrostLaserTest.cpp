// A frost beam freezes the water it holds for a second; taken away sooner, the ice melts.
#include "LaserTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/CrystalBeam.h"
#include "level/FrostLaser.h"
#include "level/Water.h"

namespace tovarra::test {
namespace {

// SetUp ends with the beam already holding the water, so each test starts with the freezing under
// way by up to the 0.1 s margin of WarmUp. The waits in the tests leave room for that: 0.8 s stays
// short of the full second, and 0.4 s more goes past it.
class FrostLaserTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        MakeGround();
        water = PlacePrefab("Water", {6.0f, 0.0f}).GetComponent<Water>();
        frost = PlacePrefab("FrostLaser", {0.0f, 0.05f}).GetComponent<FrostLaser>();
        WarmUp();
        ASSERT_EQ(frost->HeldWater(), water);
    }
    float IceAlpha() const { return water->iceSR->color.a; }
    // The collider on the water object itself is the one that drowns; the ice has a separate one,
    // iceCollider.
    bool Drowns() const { return water->GetComponent<eng::BoxCollider2D>()->enabled(); }

    Water* water = nullptr;
    FrostLaser* frost = nullptr;
};

TEST_F(FrostLaserTest, WaterFreezesSolidOnceTheBeamHasHeldItForItsTimeAndNotBefore) {
    Seconds(0.8f);
    EXPECT_EQ(water->frostState(), Water::FrostState::Freezing);
    EXPECT_FALSE(water->isFrozen());
    EXPECT_FALSE(water->iceCollider->enabled());
    EXPECT_TRUE(Drowns());
    EXPECT_GT(IceAlpha(), 0.6f);
    Seconds(0.4f);
    EXPECT_TRUE(water->isFrozen());
    EXPECT_TRUE(water->iceCollider->enabled()) << "heroes can stand on it";
    EXPECT_FALSE(Drowns()) << "and solid ice drowns nobody";
    EXPECT_FALSE(water->liquid->activeSelf());
    EXPECT_FLOAT_EQ(IceAlpha(), 1.0f);
}

TEST_F(FrostLaserTest, ABeamTakenAwayEarlyLetsTheIceMeltAsFastAsItGrew) {
    Seconds(0.5f);
    frost->gameObject().SetActive(false);
    // No frame runs after the beam's object is switched off, so the water must be let go during
    // SetActive itself.
    EXPECT_EQ(water->frostState(), Water::FrostState::Thawing);
    const float reached = water->timer();
    EXPECT_NEAR(reached, 0.5f, 0.1f);
    // The thaw has as long to run as the ice had grown, plus a small margin; a slower melt would
    // still be under way here.
    Seconds(reached + 0.05f);
    EXPECT_EQ(water->frostState(), Water::FrostState::Liquid);
    EXPECT_FLOAT_EQ(IceAlpha(), 0.0f);
    Seconds(1.0f);
    EXPECT_FALSE(water->isFrozen());
    EXPECT_TRUE(Drowns());
}

TEST_F(FrostLaserTest, FrozenWaterIgnoresTheBeamComingAndGoing) {
    Seconds(1.2f);
    ASSERT_TRUE(water->isFrozen());
    // The calls a leaving and returning beam would cause are made by hand, and neither may restart
    // the cycle once the water is solid.
    water->OnNormal();
    water->OnFreeze();
    Seconds(1.0f);
    EXPECT_EQ(water->frostState(), Water::FrostState::Frozen);
    EXPECT_TRUE(water->iceCollider->enabled());
}

}  // namespace
}  // namespace tovarra::test
