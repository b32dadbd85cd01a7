// A level run starts from the same state whatever was played before it.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/EffectManager.h"

namespace tovarra::test {
namespace {

class LevelRunResetTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StartGame();
    }
    // Returns the first number drawn after Play, with no frame in between that could draw one too.
    float FirstDrawOf(int level) {
        Play(level);
        return world->random().Value();
    }
};

TEST_F(LevelRunResetTest, ARunDrawsTheSameRandomNumbersWhateverWasDrawnBefore) {
    const float first = FirstDrawOf(3);
    Play(2);
    // These draws move the generator on, so an equal first number afterwards can only come from
    // reseeding by level.
    for (int draw = 0; draw < 17; ++draw) {
        world->random().Value();
    }
    EXPECT_EQ(FirstDrawOf(3), first);
    EXPECT_NE(FirstDrawOf(4), first) << "another level has a stream of its own";
}

TEST_F(LevelRunResetTest, ARunStartsWithEveryPooledEffectBackInItsPool) {
    Play(2);
    EffectAbstract* dust = Get<EffectManager>().Get(0);
    ASSERT_NE(dust, nullptr);
    // Puts the effect in the state of one still playing; the next run has to clear both the flag
    // and the active state.
    dust->isUsing = true;
    dust->gameObject().SetActive(true);
    Play(3);
    EXPECT_FALSE(dust->gameObject().activeSelf());
    EXPECT_FALSE(dust->isUsing);
}

TEST_F(LevelRunResetTest, ARunStartsWithPhysicsStepsAlignedToFramesTheSameWay) {
    Play(2);
    Frames(1);
    // Time left over from the last run would make the first physics step fall on a different
    // frame, so it must be exactly zero again.
    world->time().fixedAccumulator = 0.013;
    Play(3);
    EXPECT_EQ(world->time().fixedAccumulator, 0.0);
}

TEST(PhysicsWorldResetTest, StartsBox2DAfreshOnlyWhenNothingIsLeftInIt) {
    eng::World world;
    eng::GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<eng::Rigidbody2D>();
    EXPECT_FALSE(world.physics().ResetIfEmpty()) << "a body is still registered";
    EXPECT_EQ(world.physics().bodyCount(), 2) << "the crate and the fixed ground body";
    // Deactivating the crate takes its body out, leaving the ground body, which does not count as
    // something left over.
    crate.SetActive(false);
    EXPECT_TRUE(world.physics().ResetIfEmpty());
    EXPECT_EQ(world.physics().bodyCount(), 1);
    crate.SetActive(true);
    EXPECT_EQ(world.physics().bodyCount(), 2) << "bodies register with the new world";
}

}  // namespace
}  // namespace tovarra::test
