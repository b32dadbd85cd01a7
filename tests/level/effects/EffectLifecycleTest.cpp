/*
 * Checks how pooled effects are taken, shown and given back. A test asks the manager for an effect
 * by type, calls one of its Active overloads and steps the world until IsUsing turns false, which
 * marks the slot as free. What ends the use differs by effect: a fixed time, particles running
 * out, a number fading away or an animation event. Frame counts are based on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EffectTestSupport.h"
#include "enemies/BulletImpactEffect.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "level/CoinSparkEffect.h"
#include "level/ExplodeEffect.h"
#include "level/SmokeEffect.h"
#include "level/SmokeEffect2.h"

namespace tovarra::test {
namespace {

class EffectLifecycleTest : public EffectTest {};

// The two bounds form a window: an effect that ends too early fails just like one that holds its
// slot too long.
struct ReleaseCase {
    int type;
    const char* what;
    int minFrames;  // in use at least this long
    int maxFrames;  // and free again by then
};

// Every shipped type frees itself; explosions after exactly two seconds, the rest when their
// particles (or their number) are done.
TEST_F(EffectLifecycleTest, EveryEffectShowsAtItsPlaceAndFreesItself) {
    // The explosions get 119 to 121 frames, which is two seconds at 60 frames a second with one
    // frame of slack either way. The others depend on their particles and get wider windows.
    const ReleaseCase cases[] = {
        {kLandingDust, "landing dust", 10, 60},
        {kPickupSparkle, "pickup sparkle", 10, 60},
        {kRevivePuff, "revive puff", 20, 90},
        {kCoinBurst, "coin number", 60, 120},
        {kRockBurst, "rock burst", 119, 121},
        {kArrowImpact, "arrow impact", 8, 60},
        {kRubbleBurst, "rubble burst", 119, 121},
        {kRegrowPuff, "regrow puff", 20, 90},
        {kToxicSplash, "toxic splash", 15, 90},
        {kBulletImpact, "bullet impact", 8, 60},
        {kEnemyBurst, "enemy burst", 119, 121},
        {11, "star burst", 15, 90},
        {12, "heart sparkle", 20, 90},
        {13, "smoke puff", 30, 120},
        {14, "water splash", 15, 90},
        {15, "ember sparks", 20, 90},
        {16, "confetti pop", 30, 90},
        {kCrystalBreak, "crystal break", 119, 121},
    };
    for (const ReleaseCase& c : cases) {
        // Adds the effect's name to failures, since all the cases run in one loop inside one test.
        SCOPED_TRACE(c.what);
        EffectAbstract* effect = manager().Get(c.type);
        ASSERT_NE(effect, nullptr);
        eng::Vec2 at{1.5f, -2.0f};
        effect->Active(at);
        EXPECT_TRUE(effect->gameObject().activeInHierarchy());
        EXPECT_EQ(effect->gameObject().position(), at);
        EXPECT_TRUE(effect->IsUsing());
        // The limit of 400 is well above the largest maximum of 120, so an effect that never frees
        // itself fails the check instead of hanging the test.
        int frames = FramesUntilFree(*effect, 400);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

TEST_F(EffectLifecycleTest, SparkleWithoutLabelIsReleasedWhenItsParticlesStop) {
    auto* sparkle = dynamic_cast<CoinSparkEffect*>(manager().Get(kPickupSparkle));
    ASSERT_NE(sparkle, nullptr);
    // Confirms that this prefab has no label, so the stopping particles are what must release it.
    ASSERT_FALSE(sparkle->text);
    sparkle->Active({0.0f, 0.0f});
    ASSERT_TRUE(sparkle->ps);
    int frames = FramesUntilFree(*sparkle, 300);
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(sparkle->ps->IsPlaying());
    EXPECT_FALSE(sparkle->gameObject().activeSelf()) << "hidden once done";
}

struct AmountCase {
    int amount;
    const char* shown;
};

TEST_F(EffectLifecycleTest, NumberPopUpShowsSignedAmounts) {
    // Zero and positive amounts get a plus sign, while -5 brings its own minus and must not become
    // "+-5".
    const AmountCase cases[] = {{100, "+100"}, {1, "+1"}, {0, "+0"}, {-5, "-5"}, {3000, "+3000"}};
    for (const AmountCase& c : cases) {
        // Fetched again in each round, because no frames run inside the loop and the earlier
        // pop-ups have had no time to finish.
        auto* number = dynamic_cast<CoinSparkEffect*>(manager().Get(kCoinBurst));
        ASSERT_NE(number, nullptr);
        ASSERT_TRUE(number->text);
        number->Active({0.0f, 0.0f}, c.amount);
        EXPECT_EQ(number->text->text, c.shown) << c.amount;
    }
}

TEST_F(EffectLifecycleTest, NumberPopUpShowsRichTextAsGiven) {
    const std::string heart = "<size=6.4><color=#FFFFFF>-1<sprite=1>";
    auto* number = dynamic_cast<CoinSparkEffect*>(manager().Get(kCoinBurst));
    ASSERT_NE(number, nullptr);
    number->Active({0.0f, 1.5f}, heart);
    EXPECT_EQ(number->text->text, heart);
    // The size, colour and sprite tags drop out of the plain text, leaving only the characters
    // between them.
    EXPECT_EQ(number->text->PlainText(), "-1");

    // Without an amount the label keeps what it showed last.
    world.StepFrames(150);
    // 150 frames are more than the 120 a coin number may take, so the first one is free again. The
    // check below relies on getting that same pop-up back with its old text.
    number = dynamic_cast<CoinSparkEffect*>(manager().Get(kCoinBurst));
    number->Active({0.0f, 0.0f});
    EXPECT_EQ(number->text->text, heart);
}

TEST_F(EffectLifecycleTest, NumberGrowsInRisesAndFadesOut) {
    auto* number = dynamic_cast<CoinSparkEffect*>(manager().Get(kCoinBurst));
    ASSERT_NE(number, nullptr);
    eng::GameObject& label = number->text->gameObject();
    const eng::Vec2 start{2.0f, 3.0f};
    number->Active(start, 100);
    // The first step runs at once: small and faint.
    EXPECT_FLOAT_EQ(label.localScale().x, CoinSparkEffect::kScaleShare);
    // Active already carries out the first step of the animation, so scale and alpha hold one
    // share each before any frame has run.
    EXPECT_FLOAT_EQ(number->text->color.a, CoinSparkEffect::kFadeInShare);

    float brightest = 0.0f;
    float largest = 0.0f;
    float lastAlpha = 0.0f;
    // The alpha is read after each step, so lastAlpha ends up as the value in the frame that
    // released the number. The frame limit stops the loop if the number is never released.
    while (number->IsUsing()) {
        world.StepFrames(1);
        brightest = std::max(brightest, number->text->color.a);
        largest = std::max(largest, label.localScale().x);
        lastAlpha = number->text->color.a;
        ASSERT_LT(world.time().frameCount, 1000u);
    }
    EXPECT_GT(brightest, CoinSparkEffect::kOpaqueAlpha);
    EXPECT_GT(largest, 1.2f) << "it swells while it fades";
    EXPECT_FLOAT_EQ(lastAlpha, 0.0f);
    // 45 frames of rising at half a unit per second.
    float rise = number->gameObject().position().y - start.y;
    // 45 frames are 0.75 s, which at half a unit per second makes 0.375 units, so the number ends
    // near y = 3.375. The tolerance allows for about two frames more or less.
    EXPECT_NEAR(rise, 45.0f * eng::Time::kHeadlessFrameSeconds * 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(number->gameObject().position().x, start.x);
}

TEST_F(EffectLifecycleTest, ExplosionIsBusyForTwoSecondsAndStaysShown) {
    auto* burst = dynamic_cast<ExplodeEffect*>(manager().Get(kEnemyBurst));
    ASSERT_NE(burst, nullptr);
    burst->Active({0.0f, 0.0f});
    world.StepFrames(114);  // 1.9 s
    EXPECT_TRUE(burst->IsUsing());
    world.StepFrames(12);  // 2.1 s
    EXPECT_FALSE(burst->IsUsing());
    // Unlike the sparkle, a finished explosion stays active; only its slot is released.
    EXPECT_TRUE(burst->gameObject().activeSelf());
    // Colours are not an explosion's business, and asking is harmless.
    eng::Log::ClearCaptured();
    // The captured log was cleared just before, so a "cannot be shown" message could only come
    // from this call.
    burst->Active({0.0f, 0.0f}, eng::Color{1, 0, 0, 1});
    EXPECT_FALSE(eng::Log::Contains("cannot be shown"));
}

TEST_F(EffectLifecycleTest, SmokeIsInUseWhileItsParticlesPlay) {
    auto* dust = dynamic_cast<SmokeEffect*>(manager().Get(kLandingDust));
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->IsUsing());
    dust->Active({0.0f, 0.0f});
    EXPECT_TRUE(dust->IsUsing());
    // The smoke has no timer of its own to check: being in use and having playing particles must
    // agree, both here and after the stop.
    EXPECT_EQ(dust->IsUsing(), dust->ps->IsPlaying());
    world.StepFrames(200);
    EXPECT_FALSE(dust->ps->IsPlaying());
    EXPECT_FALSE(dust->IsUsing());
}

// However it was placed, a bullet's burst holds its slot for its fixed time and no longer.
TEST_F(EffectLifecycleTest, ABulletBurstIsInUseForItsTimeWhereverItWasPlaced) {
    // Turns the fixed time into frames. The checks fall five frames before and five frames after
    // it, which leaves room for rounding.
    const int frames = static_cast<int>(BulletImpactEffect::kInUseSeconds * 60.0);
    for (int placement = 0; placement < 2; ++placement) {
        auto* burst = dynamic_cast<BulletImpactEffect*>(manager().Get(kBulletImpact));
        ASSERT_NE(burst, nullptr);
        if (placement == 0) {
            burst->Active({0.0f, 0.0f});
        } else {
            // The second overload places the burst on an object instead of at a point, and must
            // hold the slot for the same time.
            burst->Active(world.CreateObject("Wall"));
        }
        world.StepFrames(frames - 5);
        EXPECT_TRUE(burst->IsUsing()) << "placement " << placement;
        world.StepFrames(10);
        EXPECT_FALSE(burst->IsUsing()) << "placement " << placement;
    }
}

TEST_F(EffectLifecycleTest, DonePlayEventFreesAndHidesTheSecondSmoke) {
    auto* puff = dynamic_cast<SmokeEffect2*>(manager().Get(kRevivePuff));
    ASSERT_NE(puff, nullptr);
    puff->Active({0.0f, 0.0f});
    // Two frames are far below the 20 a revive puff lasts at least, so the release below must come
    // from the event and not from the effect running out.
    world.StepFrames(2);
    ASSERT_TRUE(puff->IsUsing());
    eng::AnimationEvent done;
    done.name = SmokeEffect2::kDoneEvent;
    // The event is sent by hand, in place of the animation reaching it; the 1 shows that it was
    // handled.
    EXPECT_EQ(eng::AnimationEventRegistry::Dispatch(puff->gameObject(), done), 1);
    EXPECT_FALSE(puff->IsUsing());
    EXPECT_FALSE(puff->gameObject().activeSelf());
}

TEST_F(EffectLifecycleTest, AnEffectHiddenHalfWayIsFreeAgain) {
    // One effect for each way of ending: a number, an animation event and a fixed time. None of
    // them may count on reaching its end to become free.
    for (int type : {kCoinBurst, kRevivePuff, kRockBurst}) {
        EffectAbstract* effect = manager().Get(type);
        if (type == kCoinBurst) {
            effect->Active({0.0f, 0.0f}, 7);
        } else {
            effect->Active({0.0f, 0.0f});
        }
        world.StepFrames(5);
        ASSERT_TRUE(effect->IsUsing()) << type;
        // Hidden from outside after five frames, long before any of the three would finish.
        effect->gameObject().SetActive(false);
        EXPECT_FALSE(effect->IsUsing()) << type;
        // Getting the same object back shows that the manager treats the slot as free too.
        EXPECT_EQ(manager().Get(type), effect) << type;
    }
}

TEST_F(EffectLifecycleTest, OverloadsAnEffectLacksAreLoggedErrors) {
    EffectAbstract* sparkle = manager().Get(kPickupSparkle);
    // Cleared after the effect has been fetched, so the messages found below come from the two
    // calls being tested.
    eng::Log::ClearCaptured();
    sparkle->Active({0.0f, 0.0f}, eng::Color{1, 1, 1, 1});
    EXPECT_TRUE(eng::Log::Contains("cannot be shown with a position and colour"));
    // The first message is still captured, but this one names a direction instead of a colour, so
    // the check cannot pass on the old entry.
    sparkle->Active({0.0f, 0.0f}, eng::Vec2{1.0f, 0.0f});
    EXPECT_TRUE(eng::Log::Contains("cannot be shown with a position and direction"));
    // A refused call must not take the slot, or an effect that was never shown would stay busy.
    EXPECT_FALSE(sparkle->IsUsing());
}

}  // namespace
}  // namespace tovarra::test
