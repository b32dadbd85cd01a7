/*
 * Checks what a hero does besides running and jumping: pulling coins, leading a fairy, walking
 * into level 1, dying to saws and fire, and reacting to being seen or selected. Each test spawns
 * its hero on a floor twenty units wide, sets public fields or calls the engine's callbacks by
 * hand, and advances the world by steps or seconds before reading the result. Fields that shape
 * the hero's start, such as isFairy and to, are set after the spawn but before the first step.
 * Tests that leave the level alone run on level 4, which is why a death event there begins with
 * DIE_004.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

constexpr int kCoinLayer = 17;

class HeroBehaviourTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        MakeGround(-10.0f, 10.0f, 0.0f);
    }
};

// Twelve coins hang in a row from x = -2.0 to 1.3, two more than one frame may pull. A pulled coin
// covers a tenth of its way to pushPosTransform: with the centre at x = 0.0, a coin at 1.0 would
// move to 0.9.
TEST_F(HeroBehaviourTest, TheMagnetPullsAtMostTenCoinsAFrame) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.isSelected = true;
    hero.EquipMagnet(true);
    std::vector<eng::GameObject*> coins;
    for (int i = 0; i < 12; ++i) {
        eng::GameObject& coin = world->CreateObject("Coin");
        coin.layer = kCoinLayer;
        coin.SetPosition({-2.0f + 0.3f * static_cast<float>(i), 1.5f});
        coin.AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
        coins.push_back(&coin);
    }
    std::vector<eng::Vec2> before;
    for (eng::GameObject* coin : coins) {
        before.push_back(coin->position());
    }
    Steps(1);
    // Read after the step, which is fine because the settled hero gets no command and stays where
    // it is.
    const eng::Vec2 centre = hero.pushPosTransform->position();
    int moved = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const eng::Vec2 now = coins[i]->position();
        // Compared exactly: a coin left alone has had nothing written to its position, so any
        // difference counts as a pull.
        if (now == before[i]) {
            continue;
        }
        ++moved;
        EXPECT_NEAR(now.x, before[i].x + (centre.x - before[i].x) * 0.1f, 1e-4f);
        EXPECT_NEAR(now.y, before[i].y + (centre.y - before[i].y) * 0.1f, 1e-4f);
    }
    EXPECT_EQ(moved, 10);
}

// The first three steps have the magnet without selection, the next three selection without the
// magnet. One check at the end covers both, since a pull in either half would have left the coin
// displaced.
TEST_F(HeroBehaviourTest, AnUnselectedHeroOrOneWithoutTheMagnetPullsNothing) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    eng::GameObject& coin = world->CreateObject("Coin");
    coin.layer = kCoinLayer;
    coin.SetPosition({1.0f, 1.0f});
    coin.AddComponent<eng::CircleCollider2D>()->SetIsTrigger(true);
    hero.EquipMagnet(true);
    Steps(3);
    hero.isSelected = true;
    hero.EquipMagnet(false);
    Steps(3);
    EXPECT_EQ(coin.position(), (eng::Vec2{1.0f, 1.0f}));
}

TEST_F(HeroBehaviourTest, TheFairyHoversAboveAndBehindTheHero) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    hero.isFairy = true;
    Settle(hero);
    ASSERT_TRUE(hero.fairyRB);
    eng::GameObject& fairy = hero.fairyRB->gameObject();
    EXPECT_TRUE(fairy.activeSelf());
    // A sibling and not a child, so the hero's own movement does not carry it along.
    EXPECT_EQ(fairy.parent(), hero.gameObject().parent()) << "the fairy flies on its own";
    for (int step = 0; step < 100; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    // Fairy minus hero, so a negative x means it trails a hero running right. The 0.35 allowed on
    // the height leaves room for the hovering.
    const eng::Vec2 gap = fairy.position() - hero.GetPos();
    EXPECT_LT(gap.x, 0.0f) << "behind a hero running right";
    EXPECT_NEAR(gap.y, 1.0f, 0.35f);
}

TEST_F(HeroBehaviourTest, WithoutAFairyItsFigureStaysHidden) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    // The figure exists even without a fairy and is merely inactive, which is why fairyRB can be
    // followed here.
    EXPECT_FALSE(hero.fairyRB->gameObject().activeSelf());
}

TEST_F(HeroBehaviourTest, LevelOneWalksTheHeroInBeforeTheControlsShow) {
    run->currentLevel = 1;
    PlayerController& hero = SpawnHero(0, {-2.0f, 0.0f});
    // Where the walk ends, set before the first step so that it is in place when the walk-in
    // starts.
    hero.to = {0.0f, 0.0f};
    Steps(2);
    EXPECT_FALSE(controls->gameObject().activeSelf());
    EXPECT_EQ(hero.GetOrder(), PlayerController::kBehindSceneryOrder);
    // Hidden behind the scenery for 1.4 s after the first frame.
    Seconds(1.46f);
    EXPECT_EQ(hero.CurrentAnimation(), "run");
    EXPECT_EQ(hero.GetOrder(), 0);
    // Time for the walk itself. The hero is then at its target and selected, but the controls
    // follow later, within the next half second.
    Seconds(1.5f);
    EXPECT_NEAR(hero.gameObject().localPosition().x, 0.0f, 0.1f);
    EXPECT_TRUE(hero.isSelected) << "hero 0 is selected once it has walked in";
    EXPECT_TRUE(hero.indicatorObj->activeSelf());
    EXPECT_FALSE(controls->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(controls->gameObject().activeSelf());
}

TEST_F(HeroBehaviourTest, OtherLevelsHaveNoWalkIn) {
    PlayerController& hero = SpawnHero(1, {-2.0f, 0.0f});
    // The same target as in the walk-in test, so standing still for three seconds shows that the
    // level makes the difference and not an absent target.
    hero.to = {0.0f, 0.0f};
    Seconds(3.0f);
    EXPECT_NEAR(hero.GetPos().x, -2.0f, 0.01f);
    EXPECT_TRUE(controls->gameObject().activeSelf());
}

TEST_F(HeroBehaviourTest, LandingOnASolidSawKillsAndLogsTheSaw) {
    // A solid block with its top at 0.5, so the saw is met as a collision and not as a trigger.
    // The tag makes it deadly, while the object's name, "Big Saw", ends up in the event as
    // Big_Saw.
    eng::GameObject& saw = MakeGround(2.0f, 3.0f, 0.5f, "Saw");
    saw.name = "Big Saw";
    PlayerController& hero = SpawnHero(0, {2.5f, 2.0f});
    Seconds(1.0f);
    EXPECT_TRUE(hero.isDead);
    EXPECT_TRUE(AnalyticsManager::WasSent("DIE_004_Big_Saw"));
}

TEST_F(HeroBehaviourTest, OnlyFireParticlesBurn) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    // The harmless object must come first, because a hero once dead could not show that smoke
    // leaves it alive.
    eng::GameObject& smoke = world->CreateObject("Smoke");
    hero.OnParticleCollision(smoke);
    EXPECT_FALSE(hero.isDead);
    eng::GameObject& flames = world->CreateObject("Flames");
    flames.tag = "Fire";
    hero.OnParticleCollision(flames);
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(hero.CurrentAnimation(), "die");
}

// The same command and the same five steps are tried out of view and then in view, so visibility
// is the one thing that differs.
TEST_F(HeroBehaviourTest, AHeroOutOfViewTakesNoMoveCommands) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.OnBecameInvisible();
    hero.OnMoveRight();
    Steps(5);
    EXPECT_FALSE(hero.isMoving);
    hero.OnBecameVisible();
    hero.OnMoveRight();
    Steps(5);
    EXPECT_TRUE(hero.isMoving);
    EXPECT_GT(hero.GetRB()->velocity().x, 0.0f);
}

TEST_F(HeroBehaviourTest, TheSelectedHeroShowsItsMarkerAndIsDrawnInFront) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.SetActiveIndicator(true);
    EXPECT_TRUE(hero.indicatorObj->activeSelf());
    EXPECT_EQ(hero.GetOrder(), 1);
    EXPECT_TRUE(hero.selectPS->IsPlaying());
    hero.SetActiveIndicator(false);
    EXPECT_FALSE(hero.indicatorObj->activeSelf());
    EXPECT_EQ(hero.GetOrder(), 0);
}

// Selecting a hidden hero must not lose the sparkle: it is held back and starts within a step of
// the hero coming into view.
TEST_F(HeroBehaviourTest, AHiddenHeroSparklesOnlyOnceItComesIntoView) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.OnBecameInvisible();
    hero.SetActiveIndicator(true);
    Steps(3);
    EXPECT_FALSE(hero.selectPS->IsPlaying());
    hero.OnBecameVisible();
    Steps(1);
    EXPECT_TRUE(hero.selectPS->IsPlaying());
}

}  // namespace
}  // namespace tovarra::test
