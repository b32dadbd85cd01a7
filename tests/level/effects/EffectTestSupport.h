#pragma once

#include <gtest/gtest.h>

#include "engine/World.h"
#include "level/EffectManager.h"

namespace tovarra::test {

// The effect types as the shipped manager lists them.
inline constexpr int kLandingDust = 0;
inline constexpr int kPickupSparkle = 1;
inline constexpr int kRevivePuff = 2;
inline constexpr int kCoinBurst = 3;
inline constexpr int kRockBurst = 4;
inline constexpr int kArrowImpact = 5;
inline constexpr int kRubbleBurst = 6;
inline constexpr int kRegrowPuff = 7;
inline constexpr int kToxicSplash = 8;
inline constexpr int kBulletImpact = 9;
inline constexpr int kEnemyBurst = 10;
inline constexpr int kCrystalBreak = 17;
inline constexpr int kEffectTypeCount = 18;

// A world with a camera, a sound stand-in and the shipped effect manager, started.
class EffectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    EffectManager& manager() { return *manager_; }
    // Runs frames until the effect is free again; the frames it took, or -1 after `limit`.
    int FramesUntilFree(const EffectAbstract& effect, int limit);

    eng::World world;
    EffectManager* manager_ = nullptr;
};

}  // namespace tovarra::test
