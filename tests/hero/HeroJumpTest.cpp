/*
 * Checks when a hero may jump: shortly after leaving a ledge, twice in a row from the ground, in
 * free fall, from a rope and after death. The tests bring the hero into a state by stepping the
 * fixture's world, press jump directly, and read the body's upward speed before another step can
 * change it. Rope tests also follow the hinge, which has to be released together with the attached
 * flag. Waits are chosen to lie clearly on one side of a time limit, so that a single rule decides
 * the outcome.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"

namespace tovarra::test {
namespace {

constexpr int kRopeLayer = 18;

class HeroJumpTest : public HeroFixture {
protected:
    static float TakeOffSpeed(const PlayerController& hero) {
        // Force times the length of one step is the speed gained by a body of mass one. With
        // jumpForce 100 and a 0.02 s step that is 2 units per second.
        return hero.jumpForce * eng::Time::kFixedDeltaSeconds;
    }
    // True when the press gave the hero its take-off speed.
    static bool Jumped(PlayerController& hero) {
        // Call this right after the press, before gravity takes speed away. The 0.9 leaves room
        // for small differences: for a take-off speed of 2 the hero must exceed 1.8.
        return hero.GetRB()->velocity().y > TakeOffSpeed(hero) * 0.9f;
    }
    // A hero high up that has just taken hold of a rope. Ropes are not taken in a level's first
    // 0.3 s (as after letting go of one), so the hero falls for a moment first.
    PlayerController& HangOnARope() {
        PlayerController& hero = SpawnHero(0, {0.0f, 4.0f});
        Seconds(PlayerController::kRopeRegrabSeconds + 0.02f);
        // The rope is placed relative to where the hero has fallen to, so the trigger overlaps it
        // at once. The steps that follow let the physics report the contact.
        MakeRopeAt(hero.GetPos() + eng::Vec2{0.0f, 0.9f});
        Steps(2);
        return hero;
    }
    // A kinematic body with a rope-tagged trigger around the hero's hands.
    eng::Collider2D& MakeRopeAt(eng::Vec2 at) {
        eng::Collider2D& segment = MakeTrigger("Segment", "Rope", kRopeLayer, at, {0.2f, 0.6f});
        // A kinematic body is not pulled down by gravity, so it can carry the hero's hinge without
        // falling along with it.
        segment.gameObject().AddComponent<eng::Rigidbody2D>()->SetBodyType(
            eng::RigidbodyType2D::Kinematic);
        return segment;
    }
};

struct CoyoteCase {
    const char* name;
    float secondsAfterLeaving;
    bool jumps;
};

class CoyoteTest : public HeroJumpTest, public ::testing::WithParamInterface<CoyoteCase> {};

// The cases put the end of the window between 80 ms, where the jump still works, and 150 ms, where
// it is refused.
TEST_P(CoyoteTest, JumpAfterRunningOffALedgeOnlyInsideTheWindow) {
    // Frames of 10 ms, so presses land between the 20 ms physics steps.
    constexpr float kFrame = 0.01f;
    MakeGround(-6.0f, 0.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {-0.6f, 0.0f});
    Settle(hero);
    ASSERT_TRUE(hero.isGrounded);
    // The limit of 200 frames, two seconds, turns a hero that never leaves the ledge into a failed
    // assertion rather than an endless loop.
    for (int frame = 0; frame < 200 && hero.isGrounded; ++frame) {
        hero.OnMoveRight();
        world->Step(kFrame);
    }
    ASSERT_FALSE(hero.isGrounded) << "the hero never left the ledge";
    const float leftAt = hero.lastGroundedTime;
    // Waiting is measured from the hero's own grounded time. The small tolerance keeps float
    // rounding from adding a whole extra 10 ms frame, which would press later than the case says.
    while (Now() < leftAt + GetParam().secondsAfterLeaving - 1e-4f) {
        world->Step(kFrame);
    }
    hero.OnJump();
    EXPECT_EQ(Jumped(hero), GetParam().jumps)
        << "pressed " << Now() - leftAt << " s after leaving, vy=" << hero.GetRB()->velocity().y;
}

INSTANTIATE_TEST_SUITE_P(Ledge, CoyoteTest,
                         ::testing::Values(CoyoteCase{"At50ms", 0.05f, true},
                                           CoyoteCase{"At80ms", 0.08f, true},
                                           CoyoteCase{"At150ms", 0.15f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroJumpTest, ACoyoteJumpCannotBeFollowedByAnAirJump) {
    MakeGround(-6.0f, 0.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {-0.6f, 0.0f});
    Settle(hero);
    while (hero.isGrounded) {
        hero.OnMoveRight();
        Steps(1);
    }
    hero.OnJump();
    ASSERT_TRUE(Jumped(hero));
    // The 0.6 s is longer than the half second required between jumps, so the second press is
    // refused for being in the air and not for coming too soon.
    Seconds(0.6f);
    ASSERT_FALSE(hero.isGrounded);
    hero.OnJump();
    EXPECT_FALSE(Jumped(hero));
}

struct SpacingCase {
    const char* name;
    float secondsAfterFirstJump;
    bool jumpsAgain;
};

class JumpSpacingTest : public HeroJumpTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(JumpSpacingTest, TwoGroundJumpsNeedHalfASecondBetweenThem) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    // A hop short enough to be back on the ground before the spacing runs out.
    hero.jumpForce = 100.0f;
    Settle(hero);
    hero.OnJump();
    ASSERT_TRUE(Jumped(hero));
    Seconds(GetParam().secondsAfterFirstJump);
    // Being on the ground is established first, so a refusal at 400 ms can only be put down to the
    // spacing.
    ASSERT_TRUE(hero.IsGrounded()) << "the hop should have landed by now";
    hero.OnJump();
    EXPECT_EQ(Jumped(hero), GetParam().jumpsAgain);
}

INSTANTIATE_TEST_SUITE_P(Ground, JumpSpacingTest,
                         ::testing::Values(SpacingCase{"At400ms", 0.4f, false},
                                           SpacingCase{"At560ms", 0.56f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroJumpTest, AHeroFallingFromTheStartHasNoJump) {
    PlayerController& hero = SpawnHero(0, {0.0f, 5.0f});
    // With no ground in the world there is no ledge to have left, and 0.3 s is well past the 150
    // ms at which a late jump is already refused.
    Seconds(0.3f);
    ASSERT_FALSE(hero.isGrounded);
    hero.OnJump();
    EXPECT_FALSE(Jumped(hero));
}

TEST_F(HeroJumpTest, JumpingOffARopeLetsGo) {
    PlayerController& hero = HangOnARope();
    ASSERT_TRUE(hero.isAttached);
    ASSERT_TRUE(hero.hj->enabled());
    const float heldAt = hero.GetPos().y;
    Seconds(0.5f);
    EXPECT_NEAR(hero.GetPos().y, heldAt, 0.1f) << "the hinge should hold the hero up";
    hero.OnJump();
    EXPECT_TRUE(Jumped(hero));
    EXPECT_FALSE(hero.isAttached);
    EXPECT_FALSE(hero.hj->enabled());
    EXPECT_EQ(hero.hj->connectedBody(), nullptr);
    // The field holds the moment of letting go here, not of taking hold: the hero has hung for
    // half a second, far more than the tolerance.
    EXPECT_NEAR(hero.lastAttachTime, Now(), 1e-4f);
}

TEST_F(HeroJumpTest, TheSameRopeIsNotTakenAgainWithinAThirdOfASecond) {
    PlayerController& hero = HangOnARope();
    ASSERT_TRUE(hero.isAttached);
    eng::Collider2D& rope = *world->Find("Segment")->GetComponent<eng::Collider2D>();
    hero.OnJump();
    ASSERT_FALSE(hero.isAttached);
    Seconds(0.2f);
    // The handler is called directly, so the result does not depend on the hero's flight crossing
    // the rope. The first call comes 0.2 s after letting go and the second at 0.4 s, either side
    // of the 0.3 s wait.
    hero.OnTriggerEnter2D(rope);
    EXPECT_FALSE(hero.isAttached);
    Seconds(0.2f);
    hero.OnTriggerEnter2D(rope);
    EXPECT_TRUE(hero.isAttached);
}

struct DeadJumpCase {
    const char* name;
    bool onRope;
};

class DeadJumpTest : public HeroJumpTest, public ::testing::WithParamInterface<DeadJumpCase> {};

TEST_P(DeadJumpTest, ADeadHeroDoesNotJump) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    PlayerController& hero = GetParam().onRope ? HangOnARope() : SpawnHero(0, {0.0f, 0.0f});
    if (GetParam().onRope) {
        ASSERT_TRUE(hero.isAttached);
    } else {
        Settle(hero);
    }
    // Waits out the half-second jump spacing, leaving death as the reason for the refusal.
    Seconds(0.6f);
    hero.Die("die");
    hero.OnJump();
    EXPECT_FALSE(Jumped(hero));
    EXPECT_FALSE(hero.isAttached);
}

INSTANTIATE_TEST_SUITE_P(Dead, DeadJumpTest,
                         ::testing::Values(DeadJumpCase{"OnTheGround", false},
                                           DeadJumpCase{"OnARope", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroJumpTest, DeathLetsGoOfTheRope) {
    PlayerController& hero = HangOnARope();
    ASSERT_TRUE(hero.isAttached);
    ASSERT_NE(hero.hj->connectedBody(), nullptr);
    hero.Die("die");
    // These checks run before any step, so Die itself has to release the hinge and not leave it to
    // a later frame.
    EXPECT_FALSE(hero.isAttached);
    EXPECT_FALSE(hero.hj->enabled());
    EXPECT_EQ(hero.hj->connectedBody(), nullptr);
    const float heightAtDeath = hero.GetPos().y;
    Seconds(0.5f);
    EXPECT_LT(hero.GetPos().y, heightAtDeath - 0.5f) << "a dead hero falls off the rope";
}

}  // namespace
}  // namespace tovarra::test
