// Ground, walls and backdrop change look by band of levels; one waterfall scrolls at a time.
#include "core/common/CurrentRun.h"
#include "engine/SceneIO.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "hero/CameraShake.h"
#include "level/BackGroundManager.h"
#include "level/BreakableWall.h"
#include "level/Ground.h"
#include "level/LevelLook.h"
#include "level/ScrollTexture.h"
#include "level/lasers/LaserTestSupport.h"

namespace tovarra::test {
namespace {

struct LookBandCase {
    int level;
    int bandLevels;
    std::size_t looks;
    std::size_t expected;
};

class LevelLookBand : public ::testing::TestWithParam<LookBandCase> {};

TEST_P(LevelLookBand, PicksTheEntryOfTheLevelsBand) {
    const LookBandCase& c = GetParam();
    // The expected values follow (level - 1) / bandLevels, wrapped round by the number of looks.
    // Level 25 in bands of 8 gives 24 / 8 = 3, and 3 % 3 = 0, so the first look returns; level 40
    // gives 39 / 8 = 4, and 4 % 3 = 1.
    EXPECT_EQ(LevelLook::Index(c.level, c.bandLevels, c.looks), c.expected)
        << "level " << c.level << ", bands of " << c.bandLevels;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, LevelLookBand,
    ::testing::Values(LookBandCase{1, 8, 3, 0}, LookBandCase{8, 8, 3, 0}, LookBandCase{9, 8, 3, 1},
                      LookBandCase{16, 8, 3, 1}, LookBandCase{17, 8, 3, 2},
                      LookBandCase{25, 8, 3, 0}, LookBandCase{40, 8, 3, 1},
                      LookBandCase{10, 10, 3, 0}, LookBandCase{11, 10, 3, 1},
                      LookBandCase{20, 10, 3, 1}, LookBandCase{21, 10, 3, 2},
                      // An empty set or a level before the first never reads past the set.
                      LookBandCase{9, 8, 0, 0}, LookBandCase{0, 8, 3, 0},
                      LookBandCase{-7, 8, 3, 0}));

class LevelLookTest : public LaserTest {
protected:
    void SetUp() override {
        LaserTest::SetUp();
        // The hook is static, so the one in place after the base set-up is kept here and put back
        // in TearDown; otherwise later tests would go on playing this test's level.
        saved_ = CurrentRun::hooks().level;
    }
    void TearDown() override {
        CurrentRun::hooks().level = saved_;
        LaserTest::TearDown();
    }
    void PlayLevel(int level) {
        // The level is captured by value because the hook is called after this method has
        // returned.
        CurrentRun::hooks().level = [level] { return std::optional<int>(level); };
    }

private:
    std::function<std::optional<int>()> saved_;
};

TEST_F(LevelLookTest, GroundWearsTheLookOfItsBandOfEight) {
    // The level is set before the ground is placed, since the look is checked without running a
    // frame. Level 12 gives (12 - 1) / 8 = 1, the second entry.
    PlayLevel(12);
    eng::GameObject& ground = PlacePrefab("Ground", {0.0f, 0.0f});
    auto* shape = ground.GetComponent<eng::SpriteShapeRenderer>();
    const Ground* look = ground.GetComponent<Ground>();
    ASSERT_GE(look->fillTextures.size(), 3u);
    EXPECT_EQ(shape->fillTexture, look->fillTextures[1]);
    // The outline colour comes from its own list, at the same index as the fill.
    EXPECT_EQ(shape->edgeColor, look->lineMaterials[1]);
}

TEST_F(LevelLookTest, AWallWearsTheLookOfItsBandOfTen) {
    // In bands of ten, level 12 gives 11 / 10 = 1. Unlike the ground, the wall gets a frame before
    // its look is checked.
    PlayLevel(12);
    eng::GameObject& wall = PlacePrefab("BreakableWall", {0.0f, 1.0f});
    Frames(1);
    const BreakableWall* stone = wall.GetComponent<BreakableWall>();
    EXPECT_EQ(stone->ctr->fillTexture, stone->fillTextures[1]);
}

TEST_F(LevelLookTest, TheBackdropChangesEveryEightLevels) {
    // Level 20 gives 19 / 8 = 2, the third entry, for the picture and its light alike.
    PlayLevel(20);
    eng::GameObject& hills = PlacePrefab("decor/Hills", {0.0f, 0.0f});
    Frames(1);
    const auto* back = hills.GetComponent<BackGroundManager>();
    EXPECT_EQ(hills.GetComponent<eng::SpriteRenderer>()->sprite, back->bgSprites[2]);
    EXPECT_EQ(back->backLightImg->sprite, back->backLightSprites[2]);
}

TEST_F(LevelLookTest, ALookListTooShortLeavesThatPictureAsItWas) {
    eng::GameObject& sky = PlacePrefab("decor/Sky", {0.0f, 0.0f});
    Frames(1);
    auto* back = sky.GetComponent<BackGroundManager>();
    const eng::AssetPath before = back->backGroundImg->sprite;
    // One index past the end and one before the start: both must leave the picture alone instead
    // of reading outside the list.
    back->Set(7);
    back->Set(-1);
    EXPECT_EQ(back->backGroundImg->sprite, before);
}

TEST_F(LevelLookTest, TheObjectNamedGroundTellsTheCameraItsExtent) {
    eng::GameObject& rig = world.CreateObject("Camera Rig");
    CameraShake* camera = rig.AddComponent<CameraShake>();
    // Makes sure the camera read below is the one that Instance hands out before any ground is
    // placed.
    ASSERT_EQ(CameraShake::Instance(), camera);
    // The corners span x from -2 to 6 and y from -7 to 3, and the drawn shape and the collider
    // share them.
    eng::Json shape = {{"Ground.fillTextures", {"sprites/level/ground_fill.svg"}},
                       {"SpriteShapeRenderer.controlPoints", {{-2, -7}, {6, -7}, {6, 3}, {-2, 3}}},
                       {"PolygonCollider2D.points", {{-2, -7}, {6, -7}, {6, 3}, {-2, 3}}}};
    eng::GameObject* group = &MakeGroup("Level");
    // Prefab, position and shape are the same on each call, so the name is the only thing that can
    // make the two grounds behave differently.
    auto place = [&](const char* name) {
        eng::Json node = {
            {"name", name}, {"prefab", "Ground"}, {"position", {1.0f, 0.0f}}, {"overrides", shape}};
        return eng::SceneIO::ReadTree(world, node, group, "test level");
    };
    ASSERT_NE(place("Start Ground"), nullptr);
    EXPECT_FALSE(camera->hasBounds()) << "only the level's one 'Ground' reports its extent";
    ASSERT_NE(place("Ground"), nullptr);
    ASSERT_TRUE(camera->hasBounds());
    // The extent is in world units: the ground stands at x 1, so -2 becomes -1 and 6 becomes 7,
    // while top and bottom stay at 3 and -7.
    EXPECT_FLOAT_EQ(camera->left, -1.0f);
    EXPECT_FLOAT_EQ(camera->right, 7.0f);
    EXPECT_FLOAT_EQ(camera->top, 3.0f);
    EXPECT_FLOAT_EQ(camera->bottom, -7.0f);
}

TEST_F(LevelLookTest, ASecondWaterfallGoingAwayLeavesTheFirstOneScrolling) {
    eng::GameObject& first = PlacePrefab("decor/Waterfall", {0.0f, 3.0f});
    // This frame lets the first waterfall take the slot before the second one exists.
    Frames(1);
    eng::GameObject& second = PlacePrefab("decor/Waterfall", {4.0f, 3.0f});
    Frames(1);
    auto* running = first.GetComponent<ScrollTexture>();
    ASSERT_EQ(ScrollTexture::Instance(), running);
    EXPECT_FALSE(second.GetComponent<ScrollTexture>()->enabled()) << "only one scrolls";
    // The second is switched off and then destroyed, and neither way of leaving may clear a slot
    // that belongs to the first.
    second.SetActive(false);
    world.Destroy(second);
    Frames(1);
    EXPECT_EQ(ScrollTexture::Instance(), running) << "the one that runs keeps the slot";
    const float offset = running->material->textureOffset;
    Seconds(1.0f);
    // Over one second the offset should grow by the speed itself; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(running->material->textureOffset - offset, running->speed, 0.05f);
    first.SetActive(false);
    // The slot is free as soon as the running waterfall is switched off, with no frame in between.
    EXPECT_EQ(ScrollTexture::Instance(), nullptr);
}

}  // namespace
}  // namespace tovarra::test
