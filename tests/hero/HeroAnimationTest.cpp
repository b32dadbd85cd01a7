/*
 * Puts heroes into a small world and checks which animation, skin or landing sound their state
 * leads to. A typical test spawns a hero, lets it settle so that the landing is over, gives it
 * commands such as OnMoveRight or OnJump, advances the world, and then reads CurrentAnimation and
 * the state flags. A move command is repeated before each step wherever a test needs the direction
 * held. The landing suite builds its own ground, because there the ground's tag is what is being
 * tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "services/SoundManager.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

constexpr int kBoxLayer = 10;

class HeroAnimationTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-8.0f, 8.0f, 0.0f);
    }
    // Reads through hero.anim without a check, so the hero must already have its skeleton when
    // this is called.
    std::string Skin(PlayerController& hero) { return hero.anim->skeleton().skinName(); }
};

// True as soon as one start of the clip is on record in this world; how often it played is not
// looked at.
bool Played(eng::World& world, const std::string& clip) {
    return !test_support::StartsOf(world, clip).empty();
}

// Heroes count from 0 but the skin's suffix counts from 1, so skin 7 on hero 0 is "7_1".
TEST(HeroSkinNameTest, SkinNumberThenHeroNumber) {
    EXPECT_EQ(PlayerController::SkinName(7, 0), "7_1");
    EXPECT_EQ(PlayerController::SkinName(7, 1), "7_2");
    EXPECT_EQ(PlayerController::SkinName(12, 0), "12_1");
}

TEST_F(HeroAnimationTest, EachHeroWearsItsVariantOfTheEquippedSkin) {
    // Stored before either hero is spawned, so both start with skin 3 equipped and differ in the
    // suffix alone.
    PrefInfo::SetCurrentSkin(3, PrefInfo::kSkinType);
    PlayerController& first = SpawnHero(0, {-2.0f, 0.0f});
    PlayerController& second = SpawnHero(1, {2.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(first.skinID, 3);
    EXPECT_EQ(Skin(first), "3_1");
    EXPECT_EQ(Skin(second), "3_2");
}

struct PushCase {
    // Becomes the test's name suffix, so it must be unique in its suite and made of letters and
    // digits.
    const char* name;
    const char* obstacleTag;
    int obstacleLayer;
    bool magnet;
    const char* animation;
};

class PushAnimationTest : public HeroAnimationTest,
                          public ::testing::WithParamInterface<PushCase> {};

// The obstacle is 1 by 1 around (1.5, 0.5), so it stands on the floor with its near face at x =
// 1.0, one unit to the right of where the hero starts.
TEST_P(PushAnimationTest, PushingPlaysTheVariantOfWhatIsInFront) {
    const PushCase& c = GetParam();
    eng::GameObject& obstacle = world->CreateObject("Obstacle");
    obstacle.tag = c.obstacleTag;
    obstacle.layer = c.obstacleLayer;
    obstacle.SetPosition({1.5f, 0.5f});
    obstacle.AddComponent<eng::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.EquipMagnet(c.magnet);
    for (int step = 0; step < 40; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    EXPECT_TRUE(hero.isPushing);
    // The tag decides this: the "Ground" rows expect true and the "Box" rows false, with or
    // without the magnet.
    EXPECT_EQ(hero.isAgainstWall, std::string(c.obstacleTag) == "Ground");
    EXPECT_EQ(hero.CurrentAnimation(), c.animation);
}

// The animation names are compared letter for letter, so each must be spelled here exactly as the
// hero asks for it.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, PushAnimationTest,
    ::testing::Values(PushCase{"Box", "Box", kBoxLayer, false, "push"},
                      PushCase{"BoxWithMagnet", "Box", kBoxLayer, true, "push(manet)"},
                      PushCase{"Wall", "Ground", HeroFixture::kGroundLayer, false, "push_wall"},
                      PushCase{"WallWithMagnet", "Ground", HeroFixture::kGroundLayer, true,
                               "push_wall(magnet)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wall spans y 0 to 4 with its near face at x = 1.0. The hero first runs into it, then jumps
// with the direction still held, so it is pressed against the wall both going up and coming down.
TEST_F(HeroAnimationTest, RunningIntoAWallDoesNotStickTheHeroToIt) {
    eng::GameObject& wall = world->CreateObject("Wall");
    wall.tag = "Ground";
    wall.layer = kGroundLayer;
    wall.SetPosition({1.5f, 2.0f});
    wall.AddComponent<eng::BoxCollider2D>()->SetSize({1.0f, 4.0f});
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    for (int step = 0; step < 30; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    hero.OnJump();
    float highest = hero.GetPos().y;
    for (int step = 0; step < 60; ++step) {
        hero.OnMoveRight();
        Steps(1);
        // The peak is recorded on each step, because by the end of the loop the hero should be
        // standing again and its height would no longer show the jump.
        highest = std::max(highest, hero.GetPos().y);
    }
    EXPECT_GT(highest, 1.0f) << "the jump along the wall should rise freely";
    EXPECT_TRUE(hero.isGrounded) << "held against the wall the hero must slide back down";
}

TEST_F(HeroAnimationTest, HoldingADirectionWhileLandingRunsAtOnce) {
    PlayerController& hero = SpawnHero(0, {0.0f, 1.5f});
    // Stops on the first grounded step, so the check below sees the animation chosen by that very
    // step; an extra step here would hide a late change to "run".
    for (int step = 0; step < 80 && !hero.isGrounded; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    ASSERT_TRUE(hero.isGrounded);
    EXPECT_EQ(hero.CurrentAnimation(), "run");
    hero.OnStop();
    // The prefix is enough, so which idle animation is chosen stays open.
    EXPECT_TRUE(hero.CurrentAnimation().starts_with("idle")) << hero.CurrentAnimation();
}

TEST_F(HeroAnimationTest, LeavingTheGroundThenFalling) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.OnJump();
    // The probe runs before each step moves the body: clear of the ground on the third.
    Steps(3);
    EXPECT_EQ(hero.CurrentAnimation(), "jump");
    EXPECT_TRUE(hero.isAirborne);
    // Runs to the first step with downward speed; the limit of 60 keeps a hero that never falls
    // from hanging the test.
    for (int step = 0; step < 60 && hero.GetRB()->velocity().y >= 0.0f; ++step) {
        Steps(1);
    }
    Steps(1);
    EXPECT_TRUE(hero.isFalling);
    EXPECT_EQ(hero.CurrentAnimation(), "falldown");
    hero.EquipMagnet(true);
    // No step lies between the magnet call and this check, so equipping must switch the animation
    // at once.
    EXPECT_EQ(hero.CurrentAnimation(), "falldown(magnet)");
    hero.EquipMagnet(false);
    EXPECT_EQ(hero.CurrentAnimation(), "falldown");
}

struct LandingCase {
    const char* name;
    const char* groundTag;
    const char* sound;
};

class LandingSoundTest : public HeroFixture, public ::testing::WithParamInterface<LandingCase> {};

// The hero starts one unit up so that settling includes a landing. Each kind of ground has its own
// clip, and each list holds a single one, so the clip heard tells which field was used.
TEST_P(LandingSoundTest, TheGroundChoosesTheLandingSound) {
    MakeGround(-8.0f, 8.0f, 0.0f, GetParam().groundTag);
    PlayerController& hero = SpawnHero(0, {0.0f, 1.0f});
    hero.landSFXs = {"drop"};
    hero.landOnGrassSFX = "land";
    hero.landOnWaterSFXs = {"splash"};
    Settle(hero);
    EXPECT_TRUE(Played(*world, GetParam().sound));
    for (const char* other : {"drop", "land", "splash"}) {
        // One side is made a std::string so that the text is compared; two char pointers would
        // compare addresses.
        if (std::string(other) != GetParam().sound) {
            EXPECT_FALSE(Played(*world, other)) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, LandingSoundTest,
                         ::testing::Values(LandingCase{"Plain", "Ground", "drop"},
                                           LandingCase{"Grass", "Grass", "land"},
                                           LandingCase{"Water", "Water", "splash"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroAnimationTest, AnUnknownAnimationNameChangesNothing) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.OnStop();
    const std::string before(hero.CurrentAnimation());
    // A name the skeleton does not have. The hero must keep its current animation and log the
    // missing name; the log is cleared first so that the match comes from this command.
    hero.runAnim = "sprint";
    eng::Log::ClearCaptured();
    hero.OnMoveRight();
    EXPECT_EQ(hero.CurrentAnimation(), before);
    EXPECT_TRUE(eng::Log::Contains("sprint"));
}

TEST_F(HeroAnimationTest, WinningCelebratesAndStopsTheHero) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.OnMoveRight();
    hero.Win();
    EXPECT_FALSE(hero.isActive);
    EXPECT_FALSE(hero.isMoving);
    const std::string name(hero.CurrentAnimation());
    // Must be fatal, since name[3] is read below. The accepted names run from "win1" to "win5".
    ASSERT_EQ(name.size(), 4u);
    EXPECT_TRUE(name.starts_with("win"));
    EXPECT_GE(name[3], '1');
    EXPECT_LE(name[3], '5');
    hero.OnMoveRight();
    EXPECT_FALSE(hero.isMoving) << "a hero that won takes no more commands";
}

}  // namespace
}  // namespace tovarra::test
