// A rope holds a hero that touches it and lets go when the hero jumps off or the rope is cut.
#include "engine/SceneIO.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/HeroFixture.h"
#include "hero/PlayerController.h"
#include "level/Rope.h"

namespace tovarra::test {
namespace {

class RopeTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-10.0f, 10.0f, 0.0f);
        eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "Rope", nullptr);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null rope.
        ASSERT_NE(object, nullptr);
        object->SetPosition({0.0f, 3.5f});
        rope = object->GetComponent<Rope>();
        // A hero only catches a rope 0.3 s after it last let go of one, and the clock starts
        // at that moment.
        Seconds(0.5f);
    }
    // A hero dropped onto the rope's lower segments.
    PlayerController& HangHero() {
        // Steps until the hero is caught, for at most 30 steps, and returns it either way, so
        // callers must check isAttached before they rely on the hold.
        PlayerController& hero = SpawnHero(0, {0.0f, 1.2f});
        for (int i = 0; i < 30 && !hero.isAttached; ++i) {
            Steps(1);
        }
        return hero;
    }

    Rope* rope = nullptr;
};

TEST_F(RopeTest, AtStartEverySegmentCarriesTheRopesTagAndLayer) {
    // The three lists run in parallel, with one body, one collider and one joint for each of the
    // six segments.
    ASSERT_EQ(rope->segmentRBs.size(), 6u);
    EXPECT_EQ(rope->bcs.size(), 6u);
    EXPECT_EQ(rope->joints.size(), 6u);
    for (const auto& segment : rope->segmentRBs) {
        EXPECT_EQ(segment->gameObject().tag, "Rope");
        EXPECT_EQ(segment->gameObject().layer, rope->gameObject().layer);
    }
    // The rope's position is that of its fourth segment, counted from 0 as number 3.
    EXPECT_EQ(rope->GetPos(), rope->segmentRBs[3]->gameObject().position());
}

TEST_F(RopeTest, AHeroThatTouchesTheRopeHangsOnItUntilItJumpsOff) {
    PlayerController& hero = HangHero();
    ASSERT_TRUE(hero.isAttached) << "the hero never caught the rope";
    ASSERT_NE(hero.hj, nullptr);
    EXPECT_TRUE(hero.hj->enabled());
    Seconds(1.0f);
    EXPECT_GT(hero.position().y, 0.5f) << "the rope holds the hero off the ground";
    EXPECT_TRUE(hero.isAttached);
    hero.OnJump();
    // Letting go takes effect within the jump itself, before any step. The hinge is only disabled
    // and stays on the hero.
    EXPECT_FALSE(hero.isAttached);
    EXPECT_FALSE(hero.hj->enabled());
    const float heldAt = hero.position().y;
    Steps(5);
    EXPECT_FALSE(hero.isAttached) << "not caught again within 0.3 s";
    EXPECT_GT(hero.position().y, heldAt) << "let go, the hero leaps up off the rope";
}

TEST_F(RopeTest, CuttingTheRopeAtTheHeroesSegmentDropsTheHero) {
    PlayerController& hero = HangHero();
    ASSERT_TRUE(hero.isAttached);
    // The hinge's connected body is the segment the hero hangs on. It is read before the cut,
    // while the hero is still attached.
    eng::Rigidbody2D* held = hero.hj->connectedBody();
    ASSERT_NE(held, nullptr);
    rope->Slice(*held);
    EXPECT_TRUE(rope->IsPassed());
    // The cut segment is switched off, not destroyed at once, so the pointer can still be used
    // here.
    EXPECT_FALSE(held->gameObject().activeSelf());
    Seconds(1.5f);
    EXPECT_LT(hero.position().y, 0.3f) << "nothing holds the hero up any more";
}

TEST_F(RopeTest, ARopeTiedToAHookHangsFromIt) {
    eng::GameObject& hook = world->CreateObject("Hook");
    auto* body = hook.AddComponent<eng::Rigidbody2D>();
    // A kinematic body is not moved by gravity or by the pull of the rope, so the hook stays where
    // it is.
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "Rope", nullptr);
    auto* tied = object->GetComponent<Rope>();
    // A second rope, apart from the one in SetUp. Both fields are set before its first step, and
    // the two steps below let it tie itself to the hook.
    tied->HangFirstSegment = true;
    tied->topHook = body;
    Steps(2);
    EXPECT_EQ(tied->joints.front()->connectedBody(), body);
}

}  // namespace
}  // namespace tovarra::test
