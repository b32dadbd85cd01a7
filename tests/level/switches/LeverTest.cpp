// A lever flips once per pass, and only when passed from the other side than last time.
#include <string>
#include <vector>

#include "SwitchTestSupport.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/Lever.h"
#include "services/SoundManager.h"

namespace tovarra::test {
namespace {

// The sides are also numbers used in arithmetic: they scale the touch position and the expected
// handle angle, and match the lever's lastDir, where 0 means not flipped yet.
constexpr int kLeft = -1;
constexpr int kRight = +1;
// Enough frames for the handle to finish its swing.
constexpr int kSwingFrames = 12;

// Fixture for a single lever and one listener. Build can be called repeatedly in a test, and each
// call starts from an unflipped lever with an empty journal, so counts from different cases don't
// add up.
class LeverTest : public SwitchTest {
protected:
    // A fresh room with one lever and one listener, replacing the previous one.
    void Build(const std::string& tag = "Hero") {
        if (room != nullptr) {
            world.Destroy(*room);
            // The body lives outside the room, so destroying the room does not remove it.
            world.Destroy(body->gameObject());
            Frames(1);
        }
        // Cleared after the old room is gone, so nothing it logged or played counts for the new
        // one.
        journal.clear();
        sounds.Clear();
        room = &MakeGroup("Room");
        platform = &MakeListener("Platform", ColorType::Purple, room, {4.0f, 0.0f});
        lever = &MakeLever("Lever", ColorType::Purple, room, {0.0f, 0.0f});
        body = &MakeBody("Body", tag, kAway);
        Frames(1);
    }

    // The body steps into the lever from `side` and leaves it again.
    void TouchFrom(int side) {
        Place(*body, {0.3f * static_cast<float>(side), 0.6f});
        Frames(2);
        // The body is teleported, so leaving after a touch from the right does not drag it through
        // the lever and cause a contact from the left.
        Place(*body, kAway);
        Frames(kSwingFrames);
    }

    static constexpr eng::Vec2 kAway{-8.0f, 0.6f};
    eng::GameObject* room = nullptr;
    ProbeListener* platform = nullptr;
    Lever* lever = nullptr;
    eng::Rigidbody2D* body = nullptr;
};

TEST_F(LeverTest, FlipsOnlyWhenTouchedFromTheOtherSideThanLastTime) {
    struct Step {
        int side;
        bool flips;
    };
    // A fresh lever flips from either side; the same side twice flips once.
    const std::vector<Step> sequences[] = {
        {{kLeft, true}, {kLeft, false}, {kRight, true}, {kRight, false}, {kLeft, true}},
        {{kRight, true}, {kLeft, true}, {kRight, true}, {kRight, false}},
    };
    for (const std::vector<Step>& sequence : sequences) {
        Build();
        int flips = 0;
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            SCOPED_TRACE("touch " + std::to_string(i) + " from " +
                         (sequence[i].side == kLeft ? "left" : "right"));
            TouchFrom(sequence[i].side);
            // A running total: the first sequence expects 1, 1, 2, 2, 3. Comparing it after each
            // touch pins a missing or extra flip to the touch that caused it.
            flips += sequence[i].flips ? 1 : 0;
            EXPECT_EQ(static_cast<int>(journal.size()), flips);
            EXPECT_EQ(SoundCount("lever"), flips);
            if (sequence[i].flips) {
                EXPECT_EQ(lever->lastDir, sequence[i].side);
                EXPECT_FLOAT_EQ(lever->buttonTransform->localRotation(),
                                Lever::kSwingDegrees * static_cast<float>(sequence[i].side));
            }
        }
        for (const std::string& line : journal) {
            EXPECT_EQ(line, "Platform on Lever");
        }
    }
}

TEST_F(LeverTest, WalkingThroughAndBackFlipsTwice) {
    Build();
    body->SetVelocity({3.0f, 0.0f});
    // At 3 units a second, 5 seconds carry the body from x = -8 to about x = 7. The 3 seconds back
    // bring it to about x = -2.
    Seconds(5.0f);  // from x = -8 to past the lever
    ASSERT_GT(body->position().x, 1.0f);
    EXPECT_EQ(journal.size(), 1u);
    // lastDir is the side the body came in from. Leaving on the right during the same pass does
    // not count as a second touch.
    EXPECT_EQ(lever->lastDir, kLeft);
    EXPECT_FLOAT_EQ(lever->buttonTransform->localRotation(), -Lever::kSwingDegrees);

    body->SetVelocity({-3.0f, 0.0f});
    Seconds(3.0f);
    ASSERT_LT(body->position().x, -1.0f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(lever->lastDir, kRight);
    EXPECT_FLOAT_EQ(lever->buttonTransform->localRotation(), Lever::kSwingDegrees);
}

TEST_F(LeverTest, OnlyHeroesAndBoxesFlipIt) {
    struct Case {
        std::string tag;
        bool flips;
    };
    const Case cases[] = {{"Hero", true}, {"Box", true}, {"Untagged", false}, {"Goblin", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A fresh lever for each tag matters, because an earlier flip from the left would block
        // the next one from the same side.
        Build(c.tag);
        TouchFrom(kLeft);
        EXPECT_EQ(journal.size(), c.flips ? 1u : 0u);
        // A touch that is ignored must leave lastDir at 0; otherwise a later hero from that side
        // would be refused.
        EXPECT_EQ(lever->lastDir, c.flips ? kLeft : 0);
    }
}

TEST_F(LeverTest, ListenersThatKnowLeversToggleOnEveryFlip) {
    Build();
    platform->knowsLevers = true;
    const bool expected[] = {true, false, true};
    int side = kLeft;
    for (bool active : expected) {
        TouchFrom(side);
        EXPECT_EQ(platform->IsActive(), active);
        // The toggle changes the active state without the lever being held as a trigger.
        EXPECT_FALSE(platform->IsTriggered());
        // Switching sides makes the next touch a flip; staying on one side would give a single
        // toggle.
        side = -side;
    }
}

TEST_F(LeverTest, AListenerThatIgnoresLeverTagsIsHeldForGoodByTheFirstFlip) {
    Build();
    TouchFrom(kLeft);
    TouchFrom(kRight);
    EXPECT_EQ(journal.size(), 2u);
    // Both flips reached the listener, but the lever is held just once: the second neither adds a
    // duplicate nor releases the first.
    EXPECT_EQ(platform->triggerObjs.size(), 1u);
    EXPECT_EQ(platform->Find(lever->gameObject()), 0);
}

// Builds its own scene without calling Build. The local room hides the fixture's member, which
// stays null.
TEST_F(LeverTest, SettlesOntoTheGroundAtStart) {
    MakeGround();
    eng::GameObject& room = MakeGroup("Room");
    // The ground surface is at y = 0. A lever 0.7 above it drops onto it, while one at 1.5 stays,
    // so the reach lies between those heights.
    Lever& floating = MakeLever("High", ColorType::Red, &room, {1.0f, 0.7f});
    Lever& tooHigh = MakeLever("TooHigh", ColorType::Red, &room, {3.0f, 1.5f});
    Frames(1);
    EXPECT_NEAR(floating.position().y, 0.0f, 1e-4f);
    // Settling moves the lever straight down and leaves its x as placed.
    EXPECT_FLOAT_EQ(floating.position().x, 1.0f);
    // The ground is out of reach: the level's placement stands.
    EXPECT_FLOAT_EQ(tooHigh.position().y, 1.5f);
}

}  // namespace
}  // namespace tovarra::test
