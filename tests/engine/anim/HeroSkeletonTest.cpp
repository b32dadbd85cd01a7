/*
 * Checks the hero's skeleton file against what the game needs from it: bones, animations, skins,
 * and the broad shape of its running, jumping, dying and winning. The file is loaded once into
 * constant data shared by the suite, and tests build their own Skeleton objects on it, so poses do
 * not leak from one test to the next. Motion tests go through PoseAt, which plays one animation to
 * a given time, and then compare local bone values with loose thresholds. Keys can therefore be
 * retimed or retuned as long as the motion keeps its character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"

namespace eng {
namespace {

constexpr const char* kHeroSkeletonFile = "skeletons/hero/hero.json";

// Every name the hero controller plays, spelled as it spells them.
const std::vector<std::string> kRequiredAnimations = {"idle1",
                                                      "idle2",
                                                      "idle3",
                                                      "idle1(magnet)",
                                                      "wavehand",
                                                      "run",
                                                      "run(magnet)",
                                                      "push",
                                                      "push(manet)",
                                                      "push_wall",
                                                      "push_wall(magnet)",
                                                      "jump",
                                                      "jump(magnet)",
                                                      "falldown",
                                                      "falldown(magnet)",
                                                      "falldown2",
                                                      "falldown2(magnet)",
                                                      "win1",
                                                      "win2",
                                                      "win3",
                                                      "win4",
                                                      "win5",
                                                      "jumpin",
                                                      "jumpout",
                                                      "die",
                                                      "die1",
                                                      "die_electric"};

// Skins are "<skin id>_<hero id + 1>"; the shop starts with ids 0 to 5.
std::vector<std::string> RequiredSkins() {
    // The result has 14 names: blue, red, then 0_1, 0_2, 1_1 and so on to 5_2. The order matters,
    // because EverySkinDressesTheWholeFigure compares neighbouring entries as pairs.
    std::vector<std::string> skins = {"blue", "red"};
    for (int id = 0; id <= 5; ++id) {
        skins.push_back(std::to_string(id) + "_1");
        skins.push_back(std::to_string(id) + "_2");
    }
    return skins;
}

class HeroSkeletonTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The captured log is cleared ahead of the load
    // so that loadErrors holds errors from this load and not from earlier suites. Nothing is
    // asserted here; the first test reports a failed load.
    static void SetUpTestSuite() {
        Log::ClearCaptured();
        data = SkeletonLoader::Load(kHeroSkeletonFile);
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level == LogLevel::Error) {
                loadErrors.push_back(line.text);
            }
        }
    }
    static void TearDownTestSuite() { data.reset(); }

    // The skeleton posed by one animation at `time`.
    static Skeleton PoseAt(const std::string& animation, float time, bool loop = false) {
        Skeleton skeleton(data);
        AnimationState state(data);
        // EXPECT is used because a failing ASSERT returns without a value, which does not compile
        // in a function that returns a Skeleton. An unknown animation is recorded as a failure and
        // the pose is still built.
        EXPECT_TRUE(state.SetAnimation(0, animation, loop));
        state.Update(time);
        // The order matters: the setup pose gives unkeyed bones their defaults, the animation
        // writes over it, and world transforms come last because they derive from the finished
        // local pose.
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        return skeleton;
    }
    // The bone must exist, since the index from FindBone goes straight into bonePoses(). The value
    // is relative to the parent bone, so a leg's swing reads the same however the hip or root
    // moves.
    static float LocalRotation(const Skeleton& skeleton, const char* bone) {
        return skeleton.bonePoses()[skeleton.data().FindBone(bone)].rotation;
    }
    static Vec2 LocalPosition(const Skeleton& skeleton, const char* bone) {
        return skeleton.bonePoses()[skeleton.data().FindBone(bone)].position;
    }

    // Const data keeps one test from changing what the next one sees; everything that varies lives
    // in the Skeleton and AnimationState made from it.
    static inline std::shared_ptr<const SkeletonData> data;
    static inline std::vector<std::string> loadErrors;
};

TEST_F(HeroSkeletonTest, LoadsWithoutErrorsAndEveryPartExists) {
    ASSERT_NE(data, nullptr);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
    EXPECT_EQ(SkeletonLoader::ReportMissingImages(*data), 0);
    for (const char* bone : {"root", "hip", "torso", "head", "face", "arm_back", "arm_front",
                             "leg_back", "leg_front"}) {
        EXPECT_GE(data->FindBone(bone), 0) << bone;
    }
}

TEST_F(HeroSkeletonTest, HasEveryAnimationTheHeroPlays) {
    for (const std::string& name : kRequiredAnimations) {
        const SkeletalAnimation* animation = data->FindAnimation(name);
        // ASSERT stops at the first missing name, because the checks below dereference the
        // pointer.
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GT(animation->duration, 0.0f) << name;
        EXPECT_FALSE(animation->bones.empty()) << name << " moves no bone";
    }
}

TEST_F(HeroSkeletonTest, EverySkinDressesTheWholeFigure) {
    Skeleton skeleton(data);
    int body = data->FindSlot("body");
    std::vector<Color> bodyColours;
    for (const std::string& name : RequiredSkins()) {
        ASSERT_TRUE(skeleton.SetSkin(name)) << name;
        for (int slot = 0; slot < static_cast<int>(data->slots.size()); ++slot) {
            // This is the attachment name the slot asks for, while SlotAttachment below gives what
            // the current skin supplies for it. An empty name means the slot shows nothing in this
            // pose, so no skin has to fill it.
            const std::string& wanted = skeleton.slotPoses()[slot].attachment;
            // A skin may leave the hat out; a gap in another slot that wants an attachment is a
            // failure.
            bool optional = data->slots[slot].name == "hat";
            if (!wanted.empty() && !optional) {
                EXPECT_NE(skeleton.SlotAttachment(slot), nullptr)
                    << name << " " << data->slots[slot].name;
            }
        }
        bodyColours.push_back(skeleton.SlotColor(body));
    }
    // "blue" and "red" tell the two heroes apart, and so do the two variants of each shop skin.
    EXPECT_NE(bodyColours[0], bodyColours[1]);
    // Entries 0 and 1 are blue and red, so the shop pairs start at 2: (2, 3) is 0_1 against 0_2,
    // and the last pair, (12, 13), is 5_1 against 5_2.
    for (std::size_t i = 2; i + 1 < bodyColours.size(); i += 2) {
        EXPECT_NE(bodyColours[i], bodyColours[i + 1]) << RequiredSkins()[i];
    }
}

TEST_F(HeroSkeletonTest, MagnetVariantsShowTheMagnetAndPlainOnesDoNot) {
    int prop = data->FindSlot("prop");
    ASSERT_GE(prop, 0);
    for (const std::string& name : kRequiredAnimations) {
        Skeleton posed = PoseAt(name, 0.1f);
        // The shortened pattern "(ma" matches both spellings in the list, "(magnet)" and
        // "(manet)". Searching for the full word would treat "push(manet)" as a plain animation
        // and expect an empty prop slot.
        bool withMagnet = name.find("(ma") != std::string::npos;
        EXPECT_EQ(posed.SlotAttachment(prop) != nullptr, withMagnet) << name;
    }
}

TEST_F(HeroSkeletonTest, RunSwingsTheLegsInOppositePhase) {
    float period = data->FindAnimation("run")->duration;
    // The start and the middle of the cycle should be the two extremes of the stride, with the
    // legs having changed places.
    for (float t : {0.0f, period * 0.5f}) {
        Skeleton posed = PoseAt("run", t, true);
        float front = LocalRotation(posed, "leg_front");
        float back = LocalRotation(posed, "leg_back");
        EXPECT_GT(std::fabs(front - back), 50.0f) << "a clear stride at " << t;
        // A negative product means the angles have opposite signs. Legs at 30 and -30 degrees pass
        // both checks, being 60 apart with a product of -900; legs at 70 and 10 are also 60 apart
        // but fail here.
        EXPECT_LT(front * back, 0.0f) << "one leg forward, one back at " << t;
    }
    // The loop above would also pass if the same leg stayed in front all the time, so this
    // requires the front leg itself to change sign between the two moments.
    float frontAtStart = LocalRotation(PoseAt("run", 0.0f, true), "leg_front");
    float frontHalfWay = LocalRotation(PoseAt("run", period * 0.5f, true), "leg_front");
    EXPECT_LT(frontAtStart * frontHalfWay, 0.0f) << "the front leg swings through";
}

TEST_F(HeroSkeletonTest, JumpCrouchesBeforeItRises) {
    float setupHip = data->bones[data->FindBone("hip")].position.y;
    // Both extremes start from the setup height and both times from 0. If the hip never moved, the
    // height checks and the final order check would all fail.
    float lowest = setupHip;
    float lowestAt = 0.0f;
    float highestAt = 0.0f;
    float highest = setupHip;
    // Samples the first 0.4 seconds in steps of a hundredth. The strict comparisons keep the
    // earliest time at which each extreme is reached.
    for (float t = 0.0f; t <= 0.4f; t += 0.01f) {
        float hip = LocalPosition(PoseAt("jump", t), "hip").y;
        if (hip < lowest) {
            lowest = hip;
            lowestAt = t;
        }
        if (hip > highest) {
            highest = hip;
            highestAt = t;
        }
    }
    EXPECT_LT(lowest, setupHip - 3.0f) << "an anticipation crouch";
    EXPECT_GT(highest, setupHip + 3.0f) << "a stretch as it leaves";
    EXPECT_LT(lowestAt, highestAt);
}

TEST_F(HeroSkeletonTest, DeathsEndOnTheGround) {
    struct Case {
        const char* name;
        float minRootRotation;  // fell over
        float maxAlpha;         // faded away
        float minRootY;         // lies on the ground rather than sinking into it
    };
    // An alpha limit of 1 lets the figure stay opaque, so die and die_electric need not fade. With
    // its limit of 0.05, die1 must be all but invisible at the end, and it must have fallen over
    // as well.
    const Case cases[] = {
        {"die", 80.0f, 1.0f, 0.0f},
        {"die_electric", 80.0f, 1.0f, 0.0f},
        {"die1", 80.0f, 0.05f, 0.0f},
    };
    for (const Case& c : cases) {
        float end = data->FindAnimation(c.name)->duration;
        Skeleton posed = PoseAt(c.name, end + 1.0f);  // deaths play once and hold
        EXPECT_GE(LocalRotation(posed, "root"), c.minRootRotation) << c.name;
        EXPECT_GE(LocalPosition(posed, "root").y, c.minRootY) << c.name;
        EXPECT_LE(posed.SlotColor(data->FindSlot("head")).a, c.maxAlpha) << c.name;
        // The pose stores the attachment by name, so this holds for die1 too, where the figure has
        // faded out.
        EXPECT_EQ(posed.slotPoses()[data->FindSlot("eye_front")].attachment, "eye_x") << c.name;
    }
}

TEST_F(HeroSkeletonTest, WinPosesAreDistinct) {
    // Sample each win over its length and compare the arm, leg and hip motion between wins.
    auto signature = [](const std::string& name) {
        // Collects 7 numbers at each of 8 moments, 56 in all, in a fixed order so that two
        // signatures can be compared index by index.
        std::vector<float> values;
        float duration = data->FindAnimation(name)->duration;
        for (int i = 0; i < 8; ++i) {
            // Samples run from 0 to 7/8 of the length. The end itself is left out because a
            // looping animation is back at its start there.
            Skeleton posed = PoseAt(name, duration * i / 8.0f, true);
            for (const char* bone : {"arm_front", "arm_back", "leg_front", "torso"}) {
                values.push_back(LocalRotation(posed, bone));
            }
            values.push_back(LocalPosition(posed, "hip").x);
            values.push_back(LocalPosition(posed, "hip").y);
            // Scale is tiny next to angles in degrees, so it is weighted up. A root flipped from 1
            // to -1 then counts as a difference of 100 instead of 2.
            values.push_back(posed.bonePoses()[0].scale.x * 50.0f);
        }
        return values;
    };
    std::vector<std::vector<float>> wins;
    for (int i = 1; i <= 5; ++i) {
        wins.push_back(signature("win" + std::to_string(i)));
    }
    for (std::size_t a = 0; a < wins.size(); ++a) {
        // Starting b after a compares each pair once, 10 pairs for 5 wins, and never a win with
        // itself.
        for (std::size_t b = a + 1; b < wins.size(); ++b) {
            float difference = 0.0f;
            for (std::size_t k = 0; k < wins[a].size(); ++k) {
                difference += std::fabs(wins[a][k] - wins[b][k]);
            }
            // The threshold is a mean over all 56 values, so the absolute differences must add up
            // to more than 448. One bone moving differently for a moment is not enough.
            EXPECT_GT(difference / wins[a].size(), 8.0f) << "win" << a + 1 << " vs win" << b + 1;
        }
    }
}

}  // namespace
}  // namespace eng
