// Rolling rocks break cracked walls that softer blows leave standing; loose rock shatters.
#include "engine/Layers.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/BreakableWall.h"
#include "level/Grass.h"
#include "level/RockCube.h"
#include "level/RockPiece.h"
#include "level/lasers/LaserTestSupport.h"

namespace tovarra::test {
namespace {

class RockAndWallTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        MakeGround();
    }
    // The velocity is set right after placing, before the test runs any frames, so the rock moves
    // from its first step. The world keeps the rock; callers only borrow it.
    RockCube& MakeRock(eng::Vec2 position, eng::Vec2 velocity) {
        auto* rock = PlacePrefab("RockCube", position).GetComponent<RockCube>();
        rock->GetComponent<eng::Rigidbody2D>()->SetVelocity(velocity);
        return *rock;
    }
    BreakableWall& MakeWall(eng::Vec2 centre) {
        return *PlacePrefab("BreakableWall", centre).GetComponent<BreakableWall>();
    }
};

struct RockBlowCase {
    const char* name;
    float speed;  // world units per second, towards the wall
    bool breaks;
};

// RockAndWallTest already derives from the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring that base in a second time.
class RockBlowTest : public RockAndWallTest, public ::testing::WithParamInterface<RockBlowCase> {};

TEST_P(RockBlowTest, BreaksTheWallOnlyWhenItHitsHarderThanTheWallEndures) {
    const RockBlowCase& blow = GetParam();
    BreakableWall& wall = MakeWall({4.0f, 1.0f});
    // The rock starts two units from the wall's centre. Without slowing it would cover them in
    // about 0.33 s at speed 6 and 1.33 s at speed 1.5, both within the 1.5 s that follow.
    MakeRock({2.0f, 0.45f}, {blow.speed, 0.0f});
    Seconds(1.5f);
    EXPECT_EQ(wall.isBroken(), blow.breaks);
    // A broken wall is switched off, not destroyed, so it can still be asked about here.
    EXPECT_EQ(wall.gameObject().activeSelf(), !blow.breaks);
    // The exact count also catches a break that sounds again on a later contact.
    EXPECT_EQ(SoundCount("wall_break"), blow.breaks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RockBlowTest,
                         ::testing::Values(RockBlowCase{"Rolling", 6.0f, true},
                                           RockBlowCase{"Nudged", 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RockAndWallTest, AWallFitsTheRectangleDrawnForIt) {
    BreakableWall& wall =
        *PlacePrefab("BreakableWall", {3.0f, 2.0f}, {{"BreakableWall.size", {0.5f, 3.0f}}})
             .GetComponent<BreakableWall>();
    Frames(1);
    auto* box = wall.GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The size set on the wall must reach its collider unchanged: 0.5 wide and 3 high.
    EXPECT_FLOAT_EQ(box->size().x, 0.5f);
    EXPECT_FLOAT_EQ(box->size().y, 3.0f);
    EXPECT_FLOAT_EQ(box->offset().x, 0.0f) << "the rectangle is centred on the object";
}

TEST_F(RockAndWallTest, ARockRumblesOnlyWhileItRolls) {
    RockCube& rock = MakeRock({0.0f, 0.45f}, {3.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(rock.isRolling());
    rock.GetComponent<eng::Rigidbody2D>()->SetVelocity({0.2f, 0.0f});
    // The spin is cleared as well, because a rock that still turns could gain speed again from its
    // grip on the ground.
    rock.GetComponent<eng::Rigidbody2D>()->SetAngularVelocity(0.0f);
    Frames(2);
    EXPECT_FALSE(rock.isRolling()) << "below half a unit a second it is still";
}

TEST_F(RockAndWallTest, ALooseRockShattersOnTheGround) {
    eng::GameObject& piece = PlacePrefab("RockPiece", {0.0f, 2.0f});
    Seconds(1.5f);
    EXPECT_TRUE(piece.GetComponent<RockPiece>()->isBroken());
    EXPECT_FALSE(piece.activeSelf());
    // One shatter makes one sound, however many contacts the landing brings.
    EXPECT_EQ(SoundCount("rock_crumble"), 1);
}

}  // namespace
}  // namespace tovarra::test

namespace tovarra::test {
namespace {

class GrassTest : public LaserTest {};

TEST_F(GrassTest, SwaysAtStartAndRustlesWhenAHeroBrushesIt) {
    eng::GameObject& tuft = PlacePrefab("decor/Grass", {0.0f, 0.0f});
    Frames(1);
    auto* grass = tuft.GetComponent<Grass>();
    // Either index is allowed, so the animation is compared with the name the grass itself gives
    // for its index, not with a fixed one.
    ASSERT_TRUE(grass->index == 1 || grass->index == 2) << grass->index;
    ASSERT_TRUE(grass->anim);
    EXPECT_EQ(grass->anim->state().CurrentName(0), grass->AnimationName());
    eng::Rigidbody2D& hero = MakeBody("Hero", "Hero", {0.0f, 3.0f}, true);
    // The layer is set apart from the names given to MakeBody, and before the second in which the
    // hero can reach the tuft.
    hero.gameObject().layer = eng::Layers::NameToLayer("Hero");
    Seconds(1.0f);
    // Either of the two rustles may play, so their counts are added: one brush makes exactly one
    // sound.
    EXPECT_EQ(SoundCount("grass_rustle") + SoundCount("grass_rustle_2"), 1);
}

}  // namespace
}  // namespace tovarra::test

namespace tovarra::test {
namespace {

struct RockLandingCase {
    const char* name;
    float fallSpeed;  // world units per second, down
    int thuds;
};

class RockLandingTest : public RockAndWallTest,
                        public ::testing::WithParamInterface<RockLandingCase> {};

TEST_P(RockLandingTest, OnlyAHeavyLandingThuds) {
    // The speed is given as a positive number and negated to point down. From y 1.5 to the 0.45 at
    // which the rolling rocks start is 1.05 units: about 0.04 s at 25 and at most 0.26 s at 4, so
    // both land within the half second.
    MakeRock({0.0f, 1.5f}, {0.0f, -GetParam().fallSpeed});
    Seconds(0.5f);
    EXPECT_EQ(SoundCount("rock_thud"), GetParam().thuds);
}

INSTANTIATE_TEST_SUITE_P(Landings, RockLandingTest,
                         ::testing::Values(RockLandingCase{"Crashing", 25.0f, 1},
                                           RockLandingCase{"Settling", 4.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovarra::test
