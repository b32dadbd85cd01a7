// A hidden passage's cover fades while a hero is inside and comes back once it is empty.
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "hero/HeroFixture.h"
#include "hero/HiddenLayer.h"
#include "hero/PlayerController.h"

namespace tovarra::test {
namespace {

class HiddenLayerTest : public HeroFixture {
protected:
    // Builds a hidden passage of known size on flat ground. The collider's points lie 1 unit to
    // each side of the object at x = 3, so the passage spans x from 2 to 4 and the heroes' places
    // can be chosen clearly inside or outside.
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-10.0f, 10.0f, 0.0f);
        eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "HiddenLayer", nullptr);
        ASSERT_NE(object, nullptr);
        object->SetPosition({3.0f, 0.0f});
        const std::vector<eng::Vec2> box = {
            {-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 2.0f}, {-1.0f, 2.0f}};
        object->GetComponent<eng::PolygonCollider2D>()->SetPoints(box);
        layer = object->GetComponent<HiddenLayer>();
        cover = object->GetComponent<eng::SpriteShapeRenderer>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use cover
        // without checking it again.
        ASSERT_NE(cover, nullptr);
        // The drawn shape gets the same four corners as the collider, replacing what the prefab
        // brought along.
        cover->controlPoints.clear();
        for (eng::Vec2 point : box) {
            cover->controlPoints.push_back({point, {}, {}});
        }
    }
    // Moves the body in one go, without a walk across the edge. The passage learns of the change
    // only when the scene steps, so frames must follow before the cover is checked.
    static void Teleport(PlayerController& hero, eng::Vec2 feet) {
        hero.GetRB()->SetPosition(feet);
    }

    HiddenLayer* layer = nullptr;
    eng::SpriteShapeRenderer* cover = nullptr;
};

TEST_F(HiddenLayerTest, RevealsInAThirdOfASecondAndCoversAgainOnceLeft) {
    PlayerController& hero = SpawnHero(0, {-3.0f, 0.0f});
    Steps(2);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f) << "the passage starts covered";
    Teleport(hero, {3.0f, 0.0f});
    Steps(2);
    EXPECT_GT(cover->alpha(), 0.5f) << "the cover fades, it does not vanish at once";
    // 0.4 s is a little more than the third of a second a full fade takes, so the alpha must have
    // reached its end exactly.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f) << "open after a third of a second";
    Teleport(hero, {-3.0f, 0.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f) << "covered again after the hero left";
}

TEST_F(HiddenLayerTest, TurningBackHalfWayFadesFromWhereTheCoverIs) {
    PlayerController& hero = SpawnHero(0, {3.0f, 0.0f});
    // Close to half of a full fade: 0.16 / 0.333 is about 0.48, which leaves an alpha near 0.52.
    // The wide bounds below allow for the frames needed to notice the hero.
    Seconds(0.16f);
    const float halfWay = cover->alpha();
    EXPECT_GT(halfWay, 0.2f);
    EXPECT_LT(halfWay, 0.8f);
    Teleport(hero, {-3.0f, 0.0f});
    Steps(2);
    // A fade restarted from full cover would read close to 1 here, far above this limit.
    EXPECT_LT(cover->alpha(), halfWay + 0.2f) << "no jump back to fully covered";
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
}

TEST_F(HiddenLayerTest, StaysOpenUntilTheLastHeroLeaves) {
    // Both places, x = 2.5 and x = 3.5, lie within the passage's 2 to 4.
    PlayerController& first = SpawnHero(0, {2.5f, 0.0f});
    PlayerController& second = SpawnHero(1, {3.5f, 0.0f});
    Seconds(0.4f);
    ASSERT_FLOAT_EQ(cover->alpha(), 0.0f);
    Teleport(first, {-3.0f, 0.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f) << "the other hero is still inside";
    // The second hero goes to a different place than the first, so the two bodies do not end up on
    // top of each other.
    Teleport(second, {-5.0f, 0.0f});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(cover->alpha(), 1.0f);
}

struct CoverLookCase {
    int level;
    std::size_t look;
};

class HiddenLayerLook : public ::testing::TestWithParam<CoverLookCase> {};

TEST_P(HiddenLayerLook, ChangesEveryTenLevelsAndCycles) {
    EXPECT_EQ(HiddenLayer::LookIndex(GetParam().level, 3), GetParam().look);
}

// The expected looks follow (level - 1) / 10 in whole numbers, modulo 3: level 29 gives 2, level
// 31 gives 3 and wraps to 0, level 47 gives 4 and wraps to 1. Levels 10 and 11 pin the step, and
// level 0 falls back to the first look.
INSTANTIATE_TEST_SUITE_P(Levels, HiddenLayerLook,
                         ::testing::Values(CoverLookCase{1, 0}, CoverLookCase{10, 0},
                                           CoverLookCase{11, 1}, CoverLookCase{29, 2},
                                           CoverLookCase{31, 0}, CoverLookCase{47, 1},
                                           CoverLookCase{0, 0}));

TEST(HiddenLayerLookEmpty, AnEmptyListPicksTheFirstEntry) {
    // With no looks there is nothing to cycle through, and a remainder by 0 is undefined in C++,
    // so the count of 0 needs an answer of its own.
    EXPECT_EQ(HiddenLayer::LookIndex(47, 0), 0u);
}

}  // namespace
}  // namespace tovarra::test
