/*
 * Covers a checkpoint post from its creation to its light-up, together with the SafePointManager
 * that gathers posts. A new post moves under the manager if there is one and later snaps to the
 * ground; the manager then reads its children's positions into `points`, which FindNearest
 * searches. A hero's touch records the post on that hero and starts the light-up.
 * CheckPointLookTest follows that animation through the sprites' alpha, the caption's scale and
 * the pulse's phase `a`.
 */
#include <gtest/gtest.h>

#include <string>

#include "CheckPointFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CheckPoint.h"
#include "hero/PlayerController.h"
#include "hero/SafePointManager.h"
#include "services/SoundManager.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

// A miss leaves the post at its start height and writes a log line, so both results are stated per
// case.
struct SnapCase {
    const char* name;
    float startHeight;
    float expectedHeight;
    bool logsAMiss;
};

class GroundSnapTest : public CheckPointFixture, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(GroundSnapTest, ThePostFindsTheGroundWithinAUnitAfterAMoment) {
    const SnapCase& c = GetParam();
    CheckPoint& post = MakePost({2.0f, c.startHeight});
    // Frames are 0.02 s long, so nothing may have moved after 0.3 s, while 25 frames, or 0.5 s,
    // are enough for the snap.
    Steps(15);
    EXPECT_FLOAT_EQ(post.GetPos().y, c.startHeight) << "the snap waits for the manager";
    Steps(CheckPointFixture::kFramesUntilSnapped - 15);
    EXPECT_NEAR(post.GetPos().y, c.expectedHeight, 1e-3f);
    EXPECT_FLOAT_EQ(post.GetPos().x, 2.0f);
    EXPECT_EQ(eng::Log::Contains("finds no ground"), c.logsAMiss);
}

INSTANTIATE_TEST_SUITE_P(Heights, GroundSnapTest,
                         ::testing::Values(SnapCase{"Above", 0.6f, 0.0f, false},
                                           SnapCase{"Below", -0.8f, 0.0f, false},
                                           SnapCase{"OnTheGround", 0.0f, 0.0f, false},
                                           SnapCase{"TooHighStaysPut", 1.5f, 1.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using CheckPointTest = CheckPointFixture;

TEST_F(CheckPointTest, PostsMoveUnderTheLevelsSafePointManager) {
    SafePointManager& manager = MakeManager({5.0f, 5.0f});
    eng::GameObject& dynamic = world->CreateObject("Dynamic");
    CheckPoint& loose = MakePost({1.0f, 0.0f}, &dynamic);
    CheckPoint& kept = MakePost({-1.0f, 0.0f}, &manager.gameObject());
    // Both starting points end alike: `loose` changes its parent, and `kept`, already below the
    // manager, stays there without being added twice.
    Steps(2);
    EXPECT_EQ(loose.gameObject().parent(), &manager.gameObject());
    EXPECT_EQ(loose.GetPos(), (eng::Vec2{1.0f, 0.0f})) << "the move keeps the world position";
    EXPECT_EQ(kept.gameObject().parent(), &manager.gameObject());
    EXPECT_EQ(manager.gameObject().childCount(), 2u);
}

TEST_F(CheckPointTest, WithoutAManagerPostsStayWhereTheLevelPutThem) {
    eng::GameObject& dynamic = world->CreateObject("Dynamic");
    CheckPoint& post = MakePost({1.0f, 0.0f}, &dynamic);
    Steps(2);
    EXPECT_EQ(post.gameObject().parent(), &dynamic);
}

TEST_F(CheckPointTest, TheManagerCollectsItsChildrenIncludingPostsThatMovedIn) {
    SafePointManager& manager = MakeManager({});
    eng::GameObject& marker = world->CreateObject("Marker", &manager.gameObject());
    marker.SetPosition({-2.0f, 1.0f});
    MakePost({3.0f, 0.0f});
    // Five frames are 0.1 s, too early for the read at 0.2 s; the ten after them bring the time to
    // 0.3 s.
    Steps(5);
    EXPECT_TRUE(manager.points.empty()) << "the points are read 0.2 s after start";
    Steps(10);
    ASSERT_EQ(manager.points.size(), 2u);
    // The marker comes first because it was below the manager before the post moved in, so
    // `points` follows the order of the children.
    EXPECT_EQ(manager.points[0], (eng::Vec2{-2.0f, 1.0f}));
    EXPECT_EQ(manager.points[1], (eng::Vec2{3.0f, 0.0f}));
}

TEST_F(CheckPointTest, TheManagerHoldsTheSlotOnlyWhileEnabled) {
    SafePointManager& manager = MakeManager();
    EXPECT_EQ(SafePointManager::Instance(), &manager);
    manager.SetEnabled(false);
    EXPECT_EQ(SafePointManager::Instance(), nullptr);
    manager.SetEnabled(true);
    EXPECT_EQ(SafePointManager::Instance(), &manager);
    // The manager is still enabled here, so Forget empties the slot regardless of the state of its
    // holder.
    SafePointManager::Forget();
    EXPECT_EQ(SafePointManager::Instance(), nullptr) << "a level set-up forgets it";
}

struct NearestCase {
    const char* name;
    eng::Vec2 query;
    eng::Vec2 expected;
};

class FindNearestTest : public CheckPointFixture,
                        public ::testing::WithParamInterface<NearestCase> {};

// From (2, 0) both (0, 0) and (4, 0) are 2 units away, and the earlier entry wins. From (3, 1) the
// distances are about 3.16 and 1.41, so (4, 0) is chosen.
TEST_P(FindNearestTest, PicksTheClosestPointAndTheEarlierOnATie) {
    const NearestCase& c = GetParam();
    SafePointManager& manager = MakeManager();
    // Written straight into the list, so no children and no waiting for the timed read are needed.
    manager.points = {{0.0f, 0.0f}, {4.0f, 0.0f}, {-4.0f, 0.0f}, {4.0f, 0.0f}};
    EXPECT_EQ(manager.FindNearest(c.query), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Queries, FindNearestTest,
                         ::testing::Values(NearestCase{"Right", {3.0f, 1.0f}, {4.0f, 0.0f}},
                                           NearestCase{"Left", {-9.0f, 0.0f}, {-4.0f, 0.0f}},
                                           NearestCase{
                                               "TieKeepsTheEarlier", {2.0f, 0.0f}, {0.0f, 0.0f}},
                                           NearestCase{"OnAPoint", {0.0f, 0.0f}, {0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckPointTest, WithNoPointsTheNearestIsWhereYouAre) {
    SafePointManager& manager = MakeManager();
    // An empty list hands back the query itself, so callers get a usable position without checking
    // for points first.
    EXPECT_EQ(manager.FindNearest({7.0f, -2.0f}), (eng::Vec2{7.0f, -2.0f}));
}

TEST_F(CheckPointTest, EachHeroRecordsThePostItTouches) {
    PlayerController& first = SpawnHero(0, {-6.0f, 0.0f});
    PlayerController& second = SpawnHero(1, {2.0f, 0.0f});
    CheckPoint& a = MakePost({-4.5f, 0.0f});
    CheckPoint& b = MakePost({3.5f, 0.0f});
    Settle(first);
    Settle(second);
    EXPECT_FALSE(first.checkPoint);
    WalkInto(first, a);
    EXPECT_EQ(first.checkPoint.Get(), &a);
    EXPECT_FALSE(second.checkPoint) << "the other hero's record is its own";
    WalkInto(second, b);
    EXPECT_EQ(second.checkPoint.Get(), &b);
    // The first hero's record is read again to show that the second hero's touch did not replace
    // it.
    EXPECT_EQ(first.checkPoint.Get(), &a);
}

TEST_F(CheckPointTest, OnlyHeroesCountAsPassing) {
    CheckPoint& post = MakePost({0.0f, 0.0f});
    eng::Collider2D& crate = MakeTrigger("Crate", "Box", 10, {0.0f, 1.0f}, {0.5f, 0.5f});
    Steps(2);
    // The handler is called directly, so the result depends on its own test for a hero and not on
    // which contacts the physics reports.
    post.OnTriggerEnter2D(crate);
    EXPECT_FALSE(post.isLightingUp());
}

// Puts a settled hero 1.5 units left of a snapped post, close enough to walk into but not yet
// touching. Both pointers refer to objects of the world and are set anew for each test.
class CheckPointLookTest : public CheckPointFixture {
protected:
    void SetUp() override {
        CheckPointFixture::SetUp();
        hero_ = &SpawnHero(0, {-5.0f, 0.0f});
        post_ = &MakePost({-3.5f, 0.0f});
        Settle(*hero_);
        // Waits for the snap here so that the post does not move while a test is counting
        // animation frames.
        Steps(kFramesUntilSnapped);
    }
    // A hero touch as the physics delivers it.
    void Touch() { post_->OnTriggerEnter2D(*hero_->GetComponent<eng::Collider2D>()); }
    float ScreenAlpha() const { return post_->screenOnSR->color.a; }
    float GlowAlpha() const { return post_->lightSR->color.a; }
    float CaptionScale() const { return post_->checkPointTextTransform->localScale().x; }
    // Runs the light-up to its end, counting the frames in which the pulse advanced.
    int PulseFramesUntilDone() {
        int pulses = 0;
        for (int frame = 0; frame < 300 && post_->isLightingUp(); ++frame) {
            const float before = post_->a;
            Steps(1);
            // When the light-up ends, `a` falls back to 0, so that frame is not counted as an
            // advance, and neither are frames before or after the pulse.
            pulses += post_->a > before ? 1 : 0;
        }
        EXPECT_FALSE(post_->isLightingUp());
        return pulses;
    }

    PlayerController* hero_ = nullptr;
    CheckPoint* post_ = nullptr;
};

TEST_F(CheckPointLookTest, AnUnpassedPostIsDark) {
    // The sprites and the caption exist from the start and are hidden by zero alpha and zero
    // scale.
    EXPECT_FLOAT_EQ(ScreenAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(GlowAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(CaptionScale(), 0.0f);
}

TEST_F(CheckPointLookTest, APassedPostLightsUpAndStaysLit) {
    // Goes through real movement and contact, unlike Touch, so this also shows that the physics
    // reaches the handler.
    WalkInto(*hero_, *post_);
    ASSERT_TRUE(post_->isLightingUp());
    EXPECT_TRUE(post_->ps->IsPlaying());
    const std::vector<eng::AudioRequest> played = test_support::StartsOf(*world);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, "checkpoint");
    EXPECT_FLOAT_EQ(played.back().volume, 1.0f);

    float brightestGlow = 0.0f;
    float largestCaption = 0.0f;
    for (int frame = 0; frame < 200 && post_->isLightingUp(); ++frame) {
        Steps(1);
        // The glow and the caption are back near zero at the end, so their peaks have to be
        // collected on the way.
        brightestGlow = std::max(brightestGlow, GlowAlpha());
        largestCaption = std::max(largestCaption, CaptionScale());
        EXPECT_LE(ScreenAlpha(), 1.0f);
    }
    ASSERT_FALSE(post_->isLightingUp());
    EXPECT_FLOAT_EQ(brightestGlow, 1.0f);
    EXPECT_NEAR(largestCaption, 1.1f, 0.01f) << "the caption pulses a tenth above full size";
    EXPECT_GE(ScreenAlpha(), 0.8f) << "the screen stays lit";
    EXPECT_FLOAT_EQ(GlowAlpha(), 0.0f) << "the glow is gone";
    EXPECT_LT(CaptionScale(), 0.01f);
    // The phase must return to 0, or the next touch would start partway through the pulse.
    EXPECT_FLOAT_EQ(post_->a, 0.0f);
}

TEST_F(CheckPointLookTest, ATouchCutOffDuringThePulseMakesTheNextPulseShorter) {
    Touch();
    // Eight frames advance the phase by 2 pi, so one adds pi / 4 and a full pulse of 20 frames
    // covers 5 pi.
    EXPECT_EQ(PulseFramesUntilDone(), 20) << "a full pulse is 20 frames";
    EXPECT_FLOAT_EQ(post_->a, 0.0f);

    Touch();
    // The margin of 0.01 keeps a sum that rounding left just under 2 pi from costing one more
    // frame.
    for (int frame = 0; frame < 100 && post_->a < 2.0f * eng::kPi - 0.01f; ++frame) {
        Steps(1);
    }
    ASSERT_NEAR(post_->a, 2.0f * eng::kPi, 1e-3f) << "cut off after 8 pulse frames";
    // A touch during the pulse restarts the light-up but keeps `a`, so of the 20 pulse frames the
    // 8 already done are not repeated.
    Touch();
    EXPECT_TRUE(post_->isLightingUp());
    EXPECT_EQ(PulseFramesUntilDone(), 12) << "the pulse goes on from where it stopped";

    Touch();
    EXPECT_EQ(PulseFramesUntilDone(), 20) << "a finished light-up pulses in full again";
}

TEST_F(CheckPointLookTest, TouchingAgainRecordsAgain) {
    WalkInto(*hero_, *post_);
    // Clearing the record first proves that the second touch writes it again, even though this
    // post has already been passed.
    hero_->checkPoint.Reset();
    Touch();
    EXPECT_EQ(hero_->checkPoint.Get(), post_);
}

}  // namespace
}  // namespace tovarra::test
