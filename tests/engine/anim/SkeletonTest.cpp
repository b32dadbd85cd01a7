/*
 * Tests loading, posing, skinning and animation playback on a tiny two-bone arm whose results can
 * be worked out by hand. Most tests set animations on an AnimationState, advance it with Update,
 * write it into a Skeleton through Pose, and then compare world transforms or quads. Others look
 * at the state alone: its tracks, its queue and the notices it sends. The last test feeds the
 * loader a broken document and checks both the messages and what survives.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AttachmentQuads.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"

namespace eng {
namespace {

// An arm of two 10-pixel bones along +x, a body slot with two skins and a hat only one skin has.
constexpr const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "upper", "parent": "root", "length": 10},
    {"name": "lower", "parent": "upper", "x": 10, "length": 10}
  ],
  "slots": [
    {"name": "hat", "bone": "lower", "attachment": "hat", "order": 5},
    {"name": "body", "bone": "upper", "attachment": "body", "color": "#FFFFFF80"}
  ],
  "skins": {
    "default": {"attachments": {"body": {"body": {"image": "plain.svg", "width": 4, "height": 2, "x": 5}}}},
    "red": {"attachments": {"body": {"body": {"image": "red.svg", "width": 4, "height": 2, "x": 5}}},
            "tints": {"body": "#FF0000"}},
    "red_hat": {"extends": "red",
                "attachments": {"hat": {"hat": {"image": "hat.svg", "width": 2, "height": 2}}}}
  },
  "animations": {
    "bend": {"bones": {
      "upper": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
      "lower": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "slide": {"bones": {
      "root": {"translate": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [4, 0]}]},
      "upper": {"scale": [{"time": 0, "value": 1}, {"time": 2, "value": [2, 1]}]}}},
    "straight": {"bones": {"upper": {"rotate": [{"time": 0, "value": 0}]}}},
    "wave": {"duration": 0.5,
             "bones": {"lower": {"rotate": [{"time": 0, "value": -30}, {"time": 0.5, "value": 30}]}},
             "events": [{"time": 0.25, "name": "peak", "int": 7}]}
  }
})";

// The path is not opened, since the JSON is passed in directly. It serves as the prefix of log
// messages and as the folder against which image names are resolved.
std::shared_ptr<const SkeletonData> ArmData() {
    return SkeletonLoader::Parse(Json::parse(kArm), "skeletons/arm/arm.json");
}

// Starting from the setup pose on each call clears what an earlier animation wrote, so a bone that
// is no longer keyed goes back to its default. World transforms are refreshed last, because the
// checks read those.
void Pose(Skeleton& skeleton, const AnimationState& state) {
    skeleton.SetToSetupPose();
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
}

class SkeletonTest : public ::testing::Test {
protected:
    // The members below, including the parsed arm, are built before SetUp runs, so anything logged
    // while parsing is dropped here as well.
    void SetUp() override { Log::ClearCaptured(); }

    // Must stay declared ahead of skeleton and state, which are initialised from it in declaration
    // order.
    std::shared_ptr<const SkeletonData> data = ArmData();
    Skeleton skeleton{data};
    AnimationState state{data};
};

TEST_F(SkeletonTest, BoneWorldTransformsFollowTheKeys) {
    struct Case {
        const char* animation;
        float time;
        bool flipX;
        float upperDegrees;
        Vec2 lowerPosition;
        float lowerDegrees;
    };
    // At 0.5 s bend turns both bones 45 degrees, so the lower bone starts at 10 * (cos 45, sin 45)
    // and points at 45 + 45 = 90. Flipping mirrors x and turns the upper angle into 180 - 45 =
    // 135. At 1 s slide has moved the root by 2 and stretched the upper bone to 1.5, which puts
    // the lower bone at 2 + 10 * 1.5 = 17.
    const Case cases[] = {
        {"bend", 0.0f, false, 0.0f, {10.0f, 0.0f}, 0.0f},
        {"bend", 0.5f, false, 45.0f, {7.0711f, 7.0711f}, 90.0f},
        {"bend", 1.0f, false, 90.0f, {0.0f, 10.0f}, 180.0f},
        {"bend", 3.0f, false, 90.0f, {0.0f, 10.0f}, 180.0f},  // a finished animation holds
        {"bend", 0.5f, true, 135.0f, {-7.0711f, 7.0711f}, 90.0f},
        {"slide", 1.0f, false, 0.0f, {2.0f + 15.0f, 0.0f}, 0.0f},
        {"slide", 2.0f, false, 0.0f, {4.0f + 20.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        // Setting the animation puts the track back to time 0, so the shared state can be reused
        // and c.time is the time within the animation.
        ASSERT_TRUE(state.SetAnimation(0, c.animation, false));
        state.Update(c.time);
        skeleton.flipX = c.flipX;
        Pose(skeleton, state);
        EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), c.upperDegrees, 1e-3f);
        Vec2 lower = *skeleton.BoneWorldPosition("lower");
        EXPECT_NEAR(lower.x, c.lowerPosition.x, 1e-3f);
        EXPECT_NEAR(lower.y, c.lowerPosition.y, 1e-3f);
        // The difference is wrapped before comparing because 180 and -180 degrees are the same
        // direction, and either may come out of the world transform.
        EXPECT_NEAR(WrapAngle(*skeleton.BoneWorldRotation("lower") - c.lowerDegrees), 0.0f, 1e-3f);
    }
}

TEST_F(SkeletonTest, FileScaleTurnsPixelsIntoWorldUnits) {
    Json json = Json::parse(kArm);
    // The scale applies to lengths and not to angles. With the upper bone turned to 90 degrees,
    // the 10-pixel offset ends up at (0, 10 * 0.25), which is (0, 2.5).
    json["scale"] = 0.25f;
    auto scaled = SkeletonLoader::Parse(json, "skeletons/arm/arm.json");
    Skeleton small(scaled);
    AnimationState smallState(scaled);
    smallState.SetAnimation(0, "bend", false);
    smallState.Update(1.0f);
    Pose(small, smallState);
    Vec2 lower = *small.BoneWorldPosition("lower");
    EXPECT_NEAR(lower.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lower.y, 2.5f, 1e-4f);
}

TEST_F(SkeletonTest, HigherTracksOverrideOnlyWhatTheyKey) {
    // At 1 s bend has both bones at 90 degrees locally. Track 1 puts the upper bone back to 0,
    // which leaves the lower one at 0 + 90 in the world.
    state.SetAnimation(0, "bend", false);
    state.SetAnimation(1, "straight", true);
    state.Update(1.0f);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 0.0f, 1e-3f) << "track 1 keys the upper bone";
    EXPECT_NEAR(*skeleton.BoneWorldRotation("lower"), 90.0f, 1e-3f)
        << "track 0 still bends the lower";

    // No Update is needed: a cleared track stops contributing at the next Apply, and track 0 shows
    // through again.
    state.ClearTrack(1);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 90.0f, 1e-3f);
    EXPECT_EQ(state.CurrentName(1), "");
}

TEST_F(SkeletonTest, SetAnimationAlwaysRestarts) {
    state.SetAnimation(0, "bend", true);
    state.Update(0.5f);
    // Naming the animation that is already playing still puts it back to time 0, so callers that
    // want it to go on must not set it again each frame.
    state.SetAnimation(0, "bend", true);
    ASSERT_NE(state.Current(0), nullptr);
    EXPECT_FLOAT_EQ(state.Current(0)->trackTime, 0.0f);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 0.0f, 1e-4f);
}

TEST_F(SkeletonTest, QueuedAnimationsStartAfterThePassAndTheDelay) {
    struct Case {
        const char* name;
        bool firstLoops;
        float playedBeforeQueue;
        float delay;
        float checkAt;  // seconds after queueing
        const char* expected;
        float expectedTrackTime;
    };
    // "bend" lasts 1 s.
    const Case cases[] = {
        {"after a one-shot ends", false, 0.0f, 0.0f, 0.9f, "bend", 0.9f},
        {"after a one-shot ends", false, 0.0f, 0.0f, 1.1f, "wave", 0.1f},
        {"with a delay", false, 0.0f, 0.5f, 1.4f, "bend", 1.4f},
        {"with a delay", false, 0.0f, 0.5f, 1.6f, "wave", 0.1f},
        {"at the end of the loop pass in progress", true, 1.3f, 0.0f, 0.6f, "bend", 1.9f},
        {"at the end of the loop pass in progress", true, 1.3f, 0.0f, 0.8f, "wave", 0.1f},
        {"after a one-shot that already ended", false, 3.0f, 0.25f, 0.3f, "wave", 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", checked at " + std::to_string(c.checkAt));
        AnimationState fresh(data);
        fresh.SetAnimation(0, "bend", c.firstLoops);
        fresh.Update(c.playedBeforeQueue);
        ASSERT_TRUE(fresh.AddAnimation(0, "wave", true, c.delay));
        // Small steps, as frames would come.
        for (float played = 0.0f; played + 0.05f <= c.checkAt + 1e-4f; played += 0.05f) {
            fresh.Update(0.05f);
        }
        EXPECT_EQ(fresh.CurrentName(0), c.expected);
        EXPECT_NEAR(fresh.Current(0)->trackTime, c.expectedTrackTime, 1e-3f);
    }
}

TEST_F(SkeletonTest, QueueingOnAnEmptyTrackWaitsForTheDelay) {
    state.SetAnimation(0, "bend", false);
    state.Update(0.5f);
    state.AddAnimation(1, "straight", true, 0.3f);
    state.Update(0.2f);
    Pose(skeleton, state);
    // Bend has run for 0.5 + 0.2 = 0.7 s, and 0.7 * 90 is 63 degrees.
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 63.0f, 1e-3f) << "track 1 still waits";
    // This makes 0.4 s since queueing, which is past the 0.3 s delay. Bend alone would have the
    // upper bone at 81 degrees now, so a reading of 0 shows that track 1 has taken over.
    state.Update(0.2f);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 0.0f, 1e-3f);
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndLeaveTheStateAsItWas) {
    state.SetAnimation(0, "wave", true);
    state.AddAnimation(0, "bend", false, 0.0f);
    state.Update(0.2f);
    // The refused calls must keep the running animation, its time and the bend queued behind it.
    // Clearing the track before looking up the name would break the checks below.
    EXPECT_FALSE(state.SetAnimation(0, "dance", true));
    EXPECT_FALSE(state.AddAnimation(0, "dance", true, 0.0f));
    EXPECT_FALSE(skeleton.SetSkin("gold"));
    EXPECT_EQ(state.CurrentName(0), "wave");
    EXPECT_NEAR(state.Current(0)->trackTime, 0.2f, 1e-6f);
    EXPECT_EQ(state.QueuedCount(0), 1u);
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_TRUE(Log::Contains("skeletons/arm/arm.json: SetAnimation(\"dance\")"));
    EXPECT_TRUE(Log::Contains("skeletons/arm/arm.json: AddAnimation(\"dance\")"));
    EXPECT_TRUE(Log::Contains("skeletons/arm/arm.json: SetSkin(\"gold\")"));
}

TEST_F(SkeletonTest, SkinsSwapAttachmentsAndTints) {
    struct Case {
        const char* skin;
        std::vector<std::string> images;  // in draw order
        Color bodyColor;
    };
    // The slot's own colour ends in hex 80, which is 128 of 255 for alpha. A red tint multiplies
    // into it, leaving red with the same alpha. The red_hat skin inherits image and tint from red,
    // and its hat is drawn last because of its order of 5, although the file lists it first.
    // Default comes round again to show that no tint or hat is left behind.
    const Case cases[] = {
        {"default", {"skeletons/arm/plain.svg"}, {1, 1, 1, 128 / 255.0f}},
        {"red", {"skeletons/arm/red.svg"}, {1, 0, 0, 128 / 255.0f}},
        {"red_hat", {"skeletons/arm/red.svg", "skeletons/arm/hat.svg"}, {1, 0, 0, 128 / 255.0f}},
        {"default", {"skeletons/arm/plain.svg"}, {1, 1, 1, 128 / 255.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(skeleton.SetSkin(c.skin));
        skeleton.UpdateWorldTransform();
        std::vector<AttachmentQuad> quads = BuildAttachmentQuads(skeleton);
        std::vector<std::string> images;
        for (const AttachmentQuad& quad : quads) {
            images.push_back(quad.attachment->image);
        }
        EXPECT_EQ(images, c.images);
        ASSERT_FALSE(quads.empty());
        // The body comes first in draw order, so quad 0 is the tinted one in all four cases.
        EXPECT_EQ(quads[0].color, c.bodyColor);
    }
}

TEST_F(SkeletonTest, AttachmentQuadsSitOnTheirBones) {
    state.SetAnimation(0, "bend", false);
    state.Update(1.0f);  // upper bone points up
    Pose(skeleton, state);
    std::vector<AttachmentQuad> quads = BuildAttachmentQuads(skeleton);
    // The default skin has no hat, so the hat slot yields no quad at all.
    ASSERT_EQ(quads.size(), 1u);
    // The 4x2 body sits 5 pixels along the upper bone, so it stands upright at (0, 5).
    const Vec2 expected[4] = {{1, 3}, {1, 7}, {-1, 7}, {-1, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0].corners[i].x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(quads[0].corners[i].y, expected[i].y, 1e-4f) << "corner " << i;
    }
}

TEST_F(SkeletonTest, ListenersHearStartsEventsCompletionsAndEnds) {
    std::vector<std::string> heard;
    state.AddListener([&](const TrackNotice& notice) {
        // Indexed by the numeric value of the notice type, so the names must stand in the same
        // order as the enum.
        static const char* kNames[] = {"start", "complete", "end", "event"};
        std::string line =
            std::string(kNames[static_cast<int>(notice.type)]) + " " + notice.animation;
        if (notice.type == TrackNoticeType::Event) {
            line += " " + notice.event.name + "=" + std::to_string(notice.event.intValue);
        }
        heard.push_back(line);
        // A listener may change the state: after the second wave pass, bend instead.
        if (notice.type == TrackNoticeType::Complete && notice.animation == "wave" &&
            heard.size() > 4) {
            state.SetAnimation(0, "bend", false);
        }
    });
    state.SetAnimation(0, "wave", true);
    // Wave lasts 0.5 s with its event halfway, so it completes at about 0.5 and 1.0 s. Bend then
    // has some 0.2 s of its 1 s left to run, too little for a completion of its own.
    for (int frame = 0; frame < 24; ++frame) {
        state.Update(0.05f);  // 1.2 s in all
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"start wave", "event wave peak=7", "complete wave",
                                               "event wave peak=7", "complete wave", "end wave",
                                               "start bend"}));
    EXPECT_EQ(state.CurrentName(0), "bend");
}

TEST_F(SkeletonTest, DefaultMixFadesFromTheReplacedAnimation) {
    state.defaultMix = 0.2f;
    state.SetAnimation(0, "bend", false);
    state.Update(1.0f);  // upper at 90
    state.SetAnimation(0, "straight", true);
    // Half of the 0.2 s mix has passed. The finished bend holds at 90 degrees and straight asks
    // for 0, so equal weights give 45.
    state.Update(0.1f);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 45.0f, 1e-3f);
    // With 0.25 s played the mix is over and nothing of bend may remain.
    state.Update(0.15f);
    Pose(skeleton, state);
    EXPECT_NEAR(*skeleton.BoneWorldRotation("upper"), 0.0f, 1e-3f);
}

// Bad entries are logged with their path in the document, and loading carries on with the rest.
// The arm is dropped for its unknown parent, and slot "a" goes with it because it hangs on that
// bone. A bad colour does not cost slot "b" its place, and two skins extending each other must be
// reported instead of followed for ever.
TEST(SkeletonLoaderTest, BrokenPiecesAreReportedWithTheirPlace) {
    Log::ClearCaptured();
    auto data = SkeletonLoader::Parse(Json::parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}],
      "slots": [{"name": "a", "bone": "arm"}, {"name": "b", "bone": "root", "color": "blue"}],
      "skins": {"x": {"extends": "y"}, "y": {"extends": "x"}},
      "animations": {"run": {"bones": {"tail": {"rotate": []}, "root": {"spin": []}}}}
    })"),
                                      "skeletons/bad/bad.json");
    EXPECT_TRUE(Log::Contains("skeletons/bad/bad.json: bones[1].parent"));
    EXPECT_TRUE(Log::Contains("skeletons/bad/bad.json: slots[0].bone"));
    EXPECT_TRUE(Log::Contains("skeletons/bad/bad.json: slots[1].color"));
    EXPECT_TRUE(Log::Contains("cycle"));
    EXPECT_TRUE(Log::Contains("skeletons/bad/bad.json: animation \"run\".bones.tail"));
    EXPECT_TRUE(Log::Contains("skeletons/bad/bad.json: animation \"run\".bones.root.spin"));
    EXPECT_EQ(data->bones.size(), 1u);
    EXPECT_EQ(data->slots.size(), 1u);
    // The animation survives even though both of its bone entries are rejected.
    ASSERT_NE(data->FindAnimation("run"), nullptr);
}

}  // namespace
}  // namespace eng
