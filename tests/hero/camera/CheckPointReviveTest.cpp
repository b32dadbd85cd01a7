/*
 * Lets heroes die and checks where they come back. Two heroes each walk into their own post, move
 * on, die together and are compared with the point expected for them: the post when the level has
 * a SafePointManager, otherwise the start. A last test covers a hero that has a manager but has
 * passed no post.
 */
#include <gtest/gtest.h>

#include <string>

#include "CheckPointFixture.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CheckPoint.h"
#include "hero/PlayerController.h"
#include "hero/SafePointManager.h"

namespace tovarra::test {
namespace {

constexpr eng::Vec2 kStart0{-8.0f, 0.0f};
constexpr eng::Vec2 kStart1{1.0f, 0.0f};
constexpr eng::Vec2 kPostA{-6.0f, 0.6f};  // snaps down onto the ground at y = 0
constexpr eng::Vec2 kPostB{3.0f, 0.0f};

struct ReviveCase {
    const char* name;
    bool hasSafePointManager;
    // Where each hero comes back: its post, or its start.
    bool atPosts;
};

class CheckPointReviveTest : public CheckPointFixture,
                             public ::testing::WithParamInterface<ReviveCase> {};

// The first hero is expected at (-6, 1) with a manager and at (-8, 1) without one, since a revival
// is one unit above the point.
TEST_P(CheckPointReviveTest, EachHeroRevivesOneUnitAboveItsOwnPoint) {
    const ReviveCase& c = GetParam();
    PrefInfo::SetHeart(5);
    if (c.hasSafePointManager) {
        MakeManager({0.0f, 4.0f});
    }
    PlayerController& first = SpawnHero(0, kStart0);
    PlayerController& second = SpawnHero(1, kStart1);
    CheckPoint& a = MakePost(kPostA);
    CheckPoint& b = MakePost(kPostB);
    Settle(first);
    Settle(second);
    // The posts need this time to snap to the ground. Post A starts at 0.6, and the expected
    // heights are read from its final position.
    Steps(kFramesUntilSnapped);
    ASSERT_NEAR(a.GetPos().y, 0.0f, 1e-3f);
    WalkInto(first, a);
    WalkInto(second, b);
    ASSERT_EQ(first.checkPoint.Get(), &a);
    ASSERT_EQ(second.checkPoint.Get(), &b);
    // Both move on past their posts before dying.
    for (int step = 0; step < 20; ++step) {
        // Dying away from the post keeps a hero revived where it died from passing as one revived
        // at its post.
        first.OnMoveRight();
        second.OnMoveRight();
        Steps(1);
    }
    first.OnStop();
    second.OnStop();

    first.Die("die");
    second.Die("die");
    Seconds(3.0f);
    // After three seconds the wait goes on by single frames, ten at most, and stops as soon as
    // both are alive, so that little falling is added to the heights checked below.
    for (int step = 0; step < 10 && (first.isDead || second.isDead); ++step) {
        Steps(1);
    }
    ASSERT_FALSE(first.isDead);
    ASSERT_FALSE(second.isDead);
    // GetPos is read after the snap, so a moved post is compared at the place where it now stands.
    const eng::Vec2 expected0 = c.atPosts ? a.GetPos() : kStart0;
    const eng::Vec2 expected1 = c.atPosts ? b.GetPos() : kStart1;
    EXPECT_NEAR(first.GetPos().x, expected0.x, 0.01f);
    EXPECT_NEAR(first.GetPos().y, expected0.y + 1.0f, 0.05f);
    EXPECT_NEAR(second.GetPos().x, expected1.x, 0.01f);
    EXPECT_NEAR(second.GetPos().y, expected1.y + 1.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckPointReviveTest,
                         ::testing::Values(ReviveCase{"WithSafePointManager", true, true},
                                           ReviveCase{"WithoutSafePointManager", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckPointFixture, AHeroThatPassedNoPostRevivesAtItsStartEvenWithAManager) {
    PrefInfo::SetHeart(5);
    MakeManager();
    PlayerController& hero = SpawnHero(0, kStart0);
    // The post stands 11 units to the right of the hero, which does not walk, so `checkPoint`
    // stays empty.
    MakePost(kPostB);
    Settle(hero);
    hero.Die("die");
    Seconds(3.0f);
    for (int step = 0; step < 10 && hero.isDead; ++step) {
        Steps(1);
    }
    ASSERT_FALSE(hero.isDead);
    // Falling back to the post would give x = 3 and to the manager x = 0, both far from -8.
    EXPECT_NEAR(hero.GetPos().x, kStart0.x, 0.01f);
}

}  // namespace
}  // namespace tovarra::test
