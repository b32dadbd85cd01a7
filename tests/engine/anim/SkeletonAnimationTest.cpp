/*
 * Runs the SkeletonAnimation component inside a small World and checks its timing, its drawing and
 * its handling of a missing file. The fixture registers an AnimationSystem and one hero object,
 * and stepping the world's frames then advances the animation. Drawing tests call Step(0) to build
 * a pose without moving time, then Submit to fill a DrawList they can inspect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/DrawList.h"

namespace eng {
namespace {

constexpr const char* kHero = "skeletons/hero/hero.json";

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(std::make_unique<AnimationSystem>());
        hero = &world.CreateObject("Hero");
        // The fields below are filled in after the component was added, so it has to pick up its
        // data, skin and animation later than AddComponent.
        anim = hero->AddComponent<SkeletonAnimation>();
        anim->skeletonData.path = kHero;
        anim->initialSkin = "blue";
        anim->initialAnimation = "idle1";
    }

    World world;
    GameObject* hero = nullptr;
    SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonAnimationTest, StartsWithItsInitialSkinAndAnimationAndAdvancesWithTheFrame) {
    ASSERT_TRUE(anim->isValid());
    EXPECT_EQ(anim->CurrentAnimationName(), "idle1");
    EXPECT_EQ(anim->skeleton().skinName(), "blue");
    world.StepFrames(30);
    // The 30 frames last half a second, so a frame is 1/60 s.
    EXPECT_NEAR(anim->state().Current(0)->trackTime, 0.5f, 1e-4f);

    world.time().timeScale = 0.0f;
    world.StepFrames(30);
    EXPECT_NEAR(anim->state().Current(0)->trackTime, 0.5f, 1e-4f) << "game time stopped";
    // The time scale is still 0 here, so the further half second can come only from unscaled time.
    anim->unscaledTime = true;
    world.StepFrames(30);
    EXPECT_NEAR(anim->state().Current(0)->trackTime, 1.0f, 1e-4f) << "previews keep playing";
}

TEST_F(SkeletonAnimationTest, DrawsEverySlotInDrawOrderAtTheObjectsPose) {
    anim->Step(0.0f);
    DrawList facingRight;
    anim->Submit(facingRight);
    ASSERT_EQ(facingRight.items().size(), anim->quads().size());
    ASSERT_GE(facingRight.items().size(), 10u) << "body, head, limbs, eyes, mouth...";
    for (std::size_t i = 1; i < facingRight.items().size(); ++i) {
        EXPECT_LT(facingRight.items()[i - 1].sequence, facingRight.items()[i].sequence);
    }

    // No Step follows the move, so Submit itself must apply the object's current transform to the
    // pose already built.
    hero->SetLocalPosition({5.0f, 2.0f});
    hero->SetLocalScale({-1.0f, 1.0f});
    DrawList facingLeft;
    anim->Submit(facingLeft);
    ASSERT_EQ(facingLeft.vertices().size(), facingRight.vertices().size());
    for (std::size_t i = 0; i < facingLeft.vertices().size(); ++i) {
        Vec2 right = facingRight.vertices()[i].position;
        Vec2 left = facingLeft.vertices()[i].position;
        // The first list was drawn with the object at its default place. Mirroring and moving by
        // (5, 2) takes a vertex at (0.3, 0.9) to (4.7, 2.9).
        EXPECT_NEAR(left.x, 5.0f - right.x, 1e-4f);
        EXPECT_NEAR(left.y, 2.0f + right.y, 1e-4f);
    }

    std::optional<Rect> bounds = anim->WorldBounds();
    ASSERT_TRUE(bounds.has_value());
    EXPECT_TRUE(bounds->Contains({5.0f, 2.5f}));
    EXPECT_NEAR(bounds->height, 1.0f, 0.15f) << "the hero stands about one unit tall";
}

TEST_F(SkeletonAnimationTest, RendererColourTintsEveryPart) {
    anim->color = {1.0f, 1.0f, 1.0f, 0.5f};
    anim->Step(0.0f);
    DrawList list;
    anim->Submit(list);
    ASSERT_FALSE(list.vertices().empty());
    for (const DrawVertex& vertex : list.vertices()) {
        // The component's alpha multiplies that of each part, so parts that are already
        // translucent may end up below 0.5. The small margin allows for float rounding.
        EXPECT_LE(vertex.color.a, 0.5f + 1e-6f);
    }
}

TEST_F(SkeletonAnimationTest, AMissingFileIsLoggedAndDrawsNothing) {
    Log::ClearCaptured();
    anim->skeletonData.path = "skeletons/nobody/nobody.json";
    EXPECT_FALSE(anim->isValid());
    EXPECT_FALSE(anim->SetAnimation("run", true));
    // Frames are stepped with the bad path in place, to show that updating copes with having no
    // skeleton.
    world.StepFrames(2);
    DrawList list;
    anim->Submit(list);
    EXPECT_TRUE(list.items().empty());
    EXPECT_TRUE(Log::Contains("skeletons/nobody/nobody.json"));
}

}  // namespace
}  // namespace eng
