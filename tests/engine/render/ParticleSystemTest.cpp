/*
 * Checks the life of a particle system: how particles are emitted, capped, moved and removed, and
 * when the system counts as playing. Tests mostly take a quiet system from Make, switch on just
 * what they measure, step the world by whole frames and compare particle counts exactly. Every
 * world is given a fixed seed, and the last test relies on that to compare whole runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// Has to agree with the time one stepped frame takes, since the tests turn seconds into frames
// with it.
constexpr int kFramesPerSecond = 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Gives a system that emits nothing by itself and whose particles outlive the test, so a
    // change in the count comes from what the test sets or calls.
    ParticleSystem* Make(World& target) {
        ParticleSystem* system = target.CreateObject("Sparks").AddComponent<ParticleSystem>();
        system->startLifetime = RandomRange::Of(100.0f);
        system->rateOverTime = 0.0f;
        return system;
    }
    void Seconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. 0.35 s is 21 frames, and a
        // product that lands just below 21 would otherwise be cut to 20.
        world.StepFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f));
    }

    World world{7};
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    struct Case {
        float rate;
        float seconds;
        std::size_t expected;
    };
    // At 7 a second a frame is owed only 7/60 of a particle, so 14 after 120 frames needs the
    // fractions carried from frame to frame. At 120 a second each frame owes two, which makes 30
    // in 15 frames.
    const Case cases[] = {{10, 1, 10}, {30, 0.5f, 15}, {7, 2, 14}, {120, 0.25f, 30}};
    for (const Case& c : cases) {
        // A new world per case, so neither particles nor elapsed time carry over from the case
        // before.
        World local{1};
        ParticleSystem* system = Make(local);
        system->rateOverTime = c.rate;
        local.StepFrames(static_cast<int>(c.seconds * kFramesPerSecond + 0.5f));
        EXPECT_EQ(system->particleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
    }
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem* system = Make(world);
    system->duration = 1.0f;
    // The checks fall at 0.25, 0.6, 0.9 and 1.1 s. The burst at 0 gives 5, the one at 0.5 brings
    // it to 12, nothing is due by 0.9, and the next cycle adds 5 more for 17.
    system->bursts = {{0.0f, 5}, {0.5f, 7}};
    Seconds(0.25f);
    EXPECT_EQ(system->particleCount(), 5u);
    Seconds(0.35f);
    EXPECT_EQ(system->particleCount(), 12u);
    Seconds(0.3f);
    EXPECT_EQ(system->particleCount(), 12u);
    Seconds(0.2f);  // past 1 s: the loop starts over with the burst at 0
    EXPECT_EQ(system->particleCount(), 17u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* system = Make(world);
    system->startLifetime = RandomRange::Of(0.5f);
    system->Emit(10);
    world.StepFrames(29);  // 0.483 s
    EXPECT_EQ(system->particleCount(), 10u);
    world.StepFrames(2);  // 0.517 s
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsRateBurstsAndEmit) {
    ParticleSystem* system = Make(world);
    // The rate and the burst each ask for more than 20 by themselves, and Emit is then tried on a
    // system that is already full.
    system->maxParticles = 20;
    system->rateOverTime = 1000.0f;
    system->bursts = {{0.0f, 50}};
    Seconds(0.5f);
    EXPECT_EQ(system->particleCount(), 20u);
    system->Emit(5);
    EXPECT_EQ(system->particleCount(), 20u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndStopWithClearRemovesParticles) {
    ParticleSystem* system = Make(world);
    system->rateOverTime = 10.0f;
    Seconds(1.0f);
    ASSERT_EQ(system->particleCount(), 10u);
    // Without an argument Stop ends emission only: IsPlaying turns false at once although ten
    // particles are still alive.
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    Seconds(1.0f);
    EXPECT_EQ(system->particleCount(), 10u) << "live particles carry on";
    system->Play();
    Seconds(0.5f);
    // The ten from before plus five from half a second at 10 a second; the second spent stopped is
    // not made up for.
    EXPECT_EQ(system->particleCount(), 15u);
    system->Stop(true);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ClearKeepsPlaying) {
    ParticleSystem* system = Make(world);
    system->rateOverTime = 10.0f;
    Seconds(1.0f);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->IsPlaying());
    Seconds(1.0f);
    EXPECT_EQ(system->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingWhenItsParticlesAreGone) {
    ParticleSystem* system = Make(world);
    system->looping = false;
    system->duration = 1.0f;
    system->rateOverTime = 10.0f;
    system->startLifetime = RandomRange::Of(0.5f);
    // Emission ends at 1 s, but a particle born just before lives until nearly 1.5 s. So at 1.2 s
    // the system still plays without emitting, and at 1.7 s, with the last particle gone, it no
    // longer plays.
    Seconds(1.2f);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, NotPlayingOnAwakeWaitsForPlay) {
    World local{3};
    GameObject& object = local.CreateObject("Idle");
    // The object is inactive while the component is added, so playOnAwake can be cleared before
    // the object wakes.
    object.SetActive(false);
    auto* system = object.AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 10.0f;
    object.SetActive(true);
    local.StepFrames(kFramesPerSecond);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    ParticleSystem* scaled = Make(world);
    scaled->rateOverTime = 10.0f;
    ParticleSystem* unscaled = Make(world);
    unscaled->rateOverTime = 10.0f;
    unscaled->useUnscaledTime = true;
    // Frames still step at a time scale of zero, but scaled time stands still, so only the
    // unscaled system emits.
    world.time().timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_EQ(scaled->particleCount(), 0u);
    EXPECT_EQ(unscaled->particleCount(), 10u);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* system = Make(world);
    // With no speed of its own the particle is moved by gravity alone. Adding speed before
    // position gives 1 + 2 + ... + 60 = 1830 steps of 9.81 / 3600, about 4.99 units.
    system->startSpeed = RandomRange::Of(0.0f);
    system->gravityModifier = 1.0f;
    system->Emit(1);
    Seconds(1.0f);
    ASSERT_EQ(system->particleCount(), 1u);
    // Semi-implicit Euler over 60 steps lands a little past the exact 4.905 units.
    EXPECT_NEAR(system->particles()[0].position.y, -4.99f, 0.05f);
}

TEST_F(ParticleSystemTest, CircleShapeSpawnsWithinTheRadius) {
    ParticleSystem* system = Make(world);
    system->gameObject().SetPosition({4.0f, 1.0f});
    system->shape = ParticleShape::Circle;
    system->radius = 0.75f;
    // Without speed, and with no frame stepped after Emit, the positions are the spawn points
    // themselves, already in world space.
    system->startSpeed = RandomRange::Of(0.0f);
    system->Emit(200);
    for (const auto& particle : system->particles()) {
        EXPECT_LE(Vec2::Distance(particle.position, {4.0f, 1.0f}), 0.75f + 1e-4f);
    }
}

// Draws speed and lifetime from ranges and the spawn point from a circle, so the seed shows in the
// positions. 90 frames outlast the shortest lifetimes, so deaths are part of the comparison too.
std::vector<Vec2> RunAndRecord(uint64_t seed) {
    World run{seed};
    ParticleSystem* system = run.CreateObject("Fountain").AddComponent<ParticleSystem>();
    system->shape = ParticleShape::Circle;
    system->startSpeed = {1.0f, 4.0f};
    system->startLifetime = {0.5f, 2.0f};
    system->rateOverTime = 40.0f;
    run.StepFrames(90);
    std::vector<Vec2> positions;
    for (const auto& particle : system->particles()) {
        positions.push_back(particle.position);
    }
    return positions;
}

TEST(ParticleDeterminismTest, SameSeedRepeatsAndAnotherSeedDiffers) {
    std::vector<Vec2> first = RunAndRecord(42);
    std::vector<Vec2> second = RunAndRecord(42);
    std::vector<Vec2> other = RunAndRecord(43);
    ASSERT_FALSE(first.empty());
    // Compares length, order and exact floats, with no tolerance: a repeat has to do the same
    // arithmetic in the same order.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace eng
