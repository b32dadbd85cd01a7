/*
 * Piles hazard components without their linked parts onto one bare object above a hero and lets
 * the world run. The test passes if nothing crashes or throws on the way and the hero is still
 * alive at the end.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/Arrow.h"
#include "level/ArrowTrap.h"
#include "level/ChainLightning.h"
#include "level/ElectricTrap.h"
#include "level/FirePS.h"
#include "level/FlameThrower.h"
#include "level/LightningEffect.h"
#include "level/Saw.h"
#include "level/SpikeRock.h"
#include "level/SpikeTrap.h"

namespace tovarra::test {
namespace {

TEST_F(HazardFixture, HazardsMissingEveryPartStillRunWithoutHarm) {
    MakeGround(-10, 10, 0);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    auto& bare = world->CreateObject("Bare");
    bare.SetPosition({0.0f, 4.0f});
    // Two waypoints in one place make a path of no length, a case where working out a direction
    // could divide by zero.
    bare.AddComponent<Saw>()->points = {{0, 0}, {0, 0}};
    bare.AddComponent<ArrowTrap>()->arrows = {nullptr};
    bare.AddComponent<Arrow>();
    bare.AddComponent<ElectricTrap>()->points = {{0, 0}};
    bare.AddComponent<FlameThrower>()->duration = 0.0f;
    bare.AddComponent<SpikeRock>()->delaySpeed = 0.0f;
    bare.AddComponent<LightningEffect>()->Active(eng::Vec2{0, 0}, eng::Vec2{0, 0});
    // A negative length must not reach a container as a size, where it would turn into a huge
    // unsigned number.
    bare.AddComponent<ChainLightning>()->chainLength = -3;
    bare.AddComponent<FirePS>()->Active(eng::Vec2{1, 1});
    bare.AddComponent<SpikeTrap>()->PlaySFX();
    Seconds(4.0f);
    EXPECT_FALSE(hero.isDead);
}

}  // namespace
}  // namespace tovarra::test
