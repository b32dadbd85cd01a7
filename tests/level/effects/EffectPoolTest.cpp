/*
 * Checks the effect pool of the manager that the EffectTest fixture has already started for each
 * test. Most tests ask the manager for an instance with Get, switch it on with Active, and step
 * the shared world until IsUsing turns false, watching PoolSize to see whether the pool grew or
 * reused. The rest cover the interface through which outsiders reach the pool, bad type ids and
 * templates, the shared sine angle and the two firework sets. Time passes only through StepFrames,
 * so durations are counted in frames, about sixty to a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EffectTestSupport.h"
#include "core/common/IEffectPool.h"
#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "services/SoundManager.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class EffectPoolTest : public EffectTest {};

TEST_F(EffectPoolTest, StartMakesOneHiddenInstanceOfEveryType) {
    EXPECT_EQ(EffectManager::Instance(), &manager());
    // Both sizes are asserted before the loop, because the loop indexes list by type and would run
    // past the end of a shorter one.
    ASSERT_EQ(manager().prefabs.size(), static_cast<std::size_t>(kEffectTypeCount));
    ASSERT_EQ(manager().list.size(), static_cast<std::size_t>(kEffectTypeCount));
    for (int type = 0; type < kEffectTypeCount; ++type) {
        ASSERT_EQ(manager().PoolSize(type), 1u) << "type " << type;
        EffectAbstract* effect = manager().list[type].front().Get();
        EXPECT_FALSE(effect->gameObject().activeSelf()) << "type " << type;
        EXPECT_FALSE(effect->IsUsing()) << "type " << type;
        EXPECT_EQ(effect->gameObject().parent(), &manager().gameObject());
    }
    for (const eng::LogLine& line : eng::Log::Captured()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
}

// The heroes reach the pool only through its interface: it must be this manager while it lives
// and nothing once it is gone, so a hero landing after a scene change shows nothing.
TEST_F(EffectPoolTest, TheLivePoolIsTheManagerWhileItLives) {
    ASSERT_EQ(IEffectPool::Live(), &manager());
    IEffectPool::Live()->Show(kLandingDust, {3.0f, 1.0f});
    EffectAbstract* dust = manager().list[kLandingDust].front().Get();
    EXPECT_TRUE(dust->IsUsing());
    EXPECT_TRUE(dust->gameObject().activeSelf());
    EXPECT_EQ(manager().PoolSize(kLandingDust), 1u);

    world.Destroy(manager().gameObject());
    // The null checks come a frame after Destroy, so the test does not depend on the object
    // vanishing at once. manager() must not be called from here on, since manager_ still holds the
    // old address.
    world.StepFrames(1);
    EXPECT_EQ(IEffectPool::Live(), nullptr);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

TEST_F(EffectPoolTest, RequestsInOneFrameGrowThePoolAndFreedOnesAreReusedInOrder) {
    // Each instance is made active before the next Get of its type. The second request therefore
    // finds the first one busy, and the pool has to grow from its single starting instance to two.
    EffectAbstract* firstSparkle = manager().Get(kPickupSparkle);
    ASSERT_NE(firstSparkle, nullptr);
    firstSparkle->Active({1.0f, 1.0f});
    EffectAbstract* firstNumber = manager().Get(kCoinBurst);
    ASSERT_NE(firstNumber, nullptr);
    firstNumber->Active({1.0f, 1.0f}, 100);

    EffectAbstract* secondSparkle = manager().Get(kPickupSparkle);
    secondSparkle->Active({2.0f, 1.0f});
    EffectAbstract* secondNumber = manager().Get(kCoinBurst);
    secondNumber->Active({2.0f, 1.0f}, 100);

    EXPECT_NE(firstSparkle, secondSparkle);
    EXPECT_NE(firstNumber, secondNumber);
    EXPECT_EQ(manager().PoolSize(kPickupSparkle), 2u);
    EXPECT_EQ(manager().PoolSize(kCoinBurst), 2u);

    // A third coin a moment later finds both free again and takes the first of the list.
    world.StepFrames(150);
    EXPECT_FALSE(firstSparkle->IsUsing());
    EXPECT_FALSE(firstNumber->IsUsing());
    EXPECT_EQ(manager().Get(kPickupSparkle), firstSparkle);
    EXPECT_EQ(manager().Get(kCoinBurst), firstNumber);
    EXPECT_EQ(manager().PoolSize(kPickupSparkle), 2u);
    EXPECT_EQ(manager().PoolSize(kCoinBurst), 2u);
}

TEST_F(EffectPoolTest, GetHidesTheInstanceItHandsOut) {
    EffectAbstract* effect = manager().Get(kRockBurst);
    effect->Active({0.0f, 0.0f});
    world.StepFrames(150);
    ASSERT_FALSE(effect->IsUsing());
    // A finished effect is free but its object is still active, so the hidden state checked below
    // can only come from Get itself.
    ASSERT_TRUE(effect->gameObject().activeSelf()) << "a finished explosion stays until reused";
    EXPECT_EQ(manager().Get(kRockBurst), effect);
    EXPECT_FALSE(effect->gameObject().activeSelf());
}

// A steady stream of every effect, faster than most of them last: the pools grow to what the
// stream needs at once and then stop growing.
TEST_F(EffectPoolTest, PoolsStayBoundedOverALongRunOfRequests) {
    // Six frames between rounds means each type is requested about ten times a second.
    constexpr int kFramesBetweenRequests = 6;
    // The ASSERT inside returns from this lambda alone: a null effect ends the round, while the
    // test goes on with the next one.
    auto request = [&](int round) {
        for (int type = 0; type < kEffectTypeCount; ++type) {
            EffectAbstract* effect = manager().Get(type);
            ASSERT_NE(effect, nullptr) << "type " << type;
            eng::Vec2 at{static_cast<float>(round % 5), 0.0f};
            // The coin burst shows a number, so it goes through the overload that takes one.
            if (type == kCoinBurst) {
                effect->Active(at, round);
            } else {
                effect->Active(at);
            }
        }
    };
    auto run = [&](int rounds, int firstRound) {
        for (int round = firstRound; round < firstRound + rounds; ++round) {
            request(round);
            world.StepFrames(kFramesBetweenRequests);
        }
    };
    // The warm-up lasts 100 * 6 = 600 frames, far longer than one effect, so the sizes noted next
    // are those of a steady stream.
    run(100, 0);
    std::vector<std::size_t> settled;
    for (int type = 0; type < kEffectTypeCount; ++type) {
        settled.push_back(manager().PoolSize(type));
    }
    run(400, 100);
    for (int type = 0; type < kEffectTypeCount; ++type) {
        EXPECT_EQ(manager().PoolSize(type), settled[type]) << "type " << type << " kept growing";
        // Nothing lasts longer than about two and a half seconds.
        EXPECT_LE(manager().PoolSize(type), 150u / kFramesBetweenRequests + 2) << "type " << type;
    }
}

TEST_F(EffectPoolTest, UnknownTypeIsAnErrorNotACrash) {
    // The ids lie just below the range, just past its end and far outside it.
    for (int type : {-1, kEffectTypeCount, 1000}) {
        // Clearing inside the loop makes each id produce its own message instead of matching one
        // left by the id before.
        eng::Log::ClearCaptured();
        EXPECT_EQ(manager().Get(type), nullptr);
        EXPECT_TRUE(eng::Log::Contains("no effect type " + std::to_string(type))) << type;
    }
}

TEST_F(EffectPoolTest, BrokenTemplateIsNamedAndLeavesNothingBehind) {
    eng::GameObject& object = world.CreateObject("Broken Effects");
    auto* broken = object.AddComponent<EffectManager>();
    // One path names no usable prefab, the other a prefab that loads but carries no effect. They
    // are set before the first frame so that the manager starts with them.
    broken->prefabs = {{"prefabs/effects/NoSuchEffect"}, {"prefabs/effects/EffectManager"}};
    world.StepFrames(2);
    for (int type : {0, 1}) {
        eng::Log::ClearCaptured();
        // This is a second manager in the same world, so it is addressed directly and not through
        // Instance().
        EXPECT_EQ(broken->Get(type), nullptr);
        EXPECT_TRUE(eng::Log::Contains(broken->prefabs[type].path)) << type;
        EXPECT_EQ(broken->PoolSize(type), 0u);
    }
    // Gives a queued destruction a frame to finish before the children are counted.
    world.StepFrames(1);
    EXPECT_EQ(object.childCount(), 0u) << "a template without an effect is destroyed again";
}

TEST_F(EffectPoolTest, SharedSineRunsACycleOf40FramesAndRestartsAtZero) {
    EffectManager& effects = manager();
    // One frame has run since the fixture started the world.
    std::vector<float> angles;
    for (int frame = 0; frame < 120; ++frame) {
        // The angle moves on during the frame while the sine is taken from its earlier value, so
        // the angle has to be read before the step.
        float before = effects.a;
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(effects.GetSinValue(), std::sin(before)) << "frame " << frame;
        angles.push_back(effects.a);
    }
    std::vector<int> restarts;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // The exact comparison is deliberate: a restart must set the angle to zero, not carry over
        // what exceeded the cycle.
        if (angles[i] == 0.0f) {
            restarts.push_back(static_cast<int>(i));
        }
    }
    // 120 frames hold about three cycles of 40. Two restarts are the least that give the loop
    // below a gap to measure.
    ASSERT_GE(restarts.size(), 2u);
    for (std::size_t i = 1; i < restarts.size(); ++i) {
        EXPECT_NEAR(restarts[i] - restarts[i - 1], 40, 1);
    }
    EXPECT_LT(*std::max_element(angles.begin(), angles.end()), EffectManager::kSineCycleRadians);
}

TEST_F(EffectPoolTest, FireworksPlayTheirOwnSetAndTheSecondSetSounds) {
    ASSERT_FALSE(manager().fireworks.empty());
    ASSERT_FALSE(manager().fireworks2.empty());
    auto playing = [](const std::vector<eng::Handle<eng::ParticleSystem>>& systems) {
        int count = 0;
        for (const auto& system : systems) {
            // An empty handle counts as not playing, so a count equal to the set's size also shows
            // that each handle in it is filled.
            count += system && system->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    manager().PlayFireWork();
    EXPECT_EQ(playing(manager().fireworks), static_cast<int>(manager().fireworks.size()));
    EXPECT_EQ(playing(manager().fireworks2), 0);
    EXPECT_TRUE(test_support::StartsOf(world).empty());

    manager().PlayFireWork2();
    EXPECT_EQ(playing(manager().fireworks2), static_cast<int>(manager().fireworks2.size()));
    const std::vector<eng::AudioRequest> played = test_support::StartsOf(world);
    // The first set started no sound, so the single start found here belongs to the second set.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, EffectManager::kFireworkSound);

    world.StepFrames(30);
    // IsPlaying alone would not show that the systems are being updated; live particles after half
    // a second do.
    std::size_t flying = 0;
    for (const auto& system : manager().fireworks2) {
        flying += system->particleCount();
    }
    EXPECT_GT(flying, 0u) << "the canvas runs the systems it took over";
    world.StepFrames(240);
    EXPECT_EQ(playing(manager().fireworks2), 0) << "fireworks end on their own";
}

}  // namespace
}  // namespace tovarra::test
