// Fingers on the world reach the buttons and answers standing there; a tap puzzle is won by
// its right answers, each counted once, and lost by a wrong one.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameController.h"
#include "core/TapLevelMap.h"
#include "core/common/CurrentRun.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputState.h"
#include "engine/input/WorldPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISystem.h"
#include "hero/Button2D.h"
#include "hero/Button2D2.h"
#include "hero/HeroFixture.h"
#include "hero/SelectionHandler.h"
#include "hero/SpriteButton.h"
#include "hero/TransformToMouseDirection.h"
#include "ui/ContinuePanel.h"

namespace tovarra::test {
namespace {

// Gives the hero world the input, UI, world-pointer and animation systems plus a main camera, so a
// finger placed in world units is turned into a touch position and has to find its way back to the
// collider standing there. The run hooks are reached through a static accessor, so they outlive a
// test and are saved here and put back afterwards.
class WorldTapTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        savedHooks_ = CurrentRun::hooks();
        auto input = std::make_unique<eng::InputState>();
        // The raw pointer is taken before the move, since the world owns the system from the next
        // statement on and the local pointer is then empty.
        input_ = input.get();
        world->AddSystem(std::move(input));
        world->AddSystem(std::make_unique<eng::UISystem>());
        world->AddSystem(std::make_unique<eng::WorldPointer>());
        world->AddSystem(std::make_unique<eng::AnimationSystem>());
        eng::GameObject& camera = world->CreateObject("Main Camera");
        camera.tag = std::string(eng::Camera::kMainCameraTag);
        camera.AddComponent<eng::Camera>()->orthographicSize = 8.0f;
    }
    // The hooks a test installs capture its local counters by reference, and those are gone once
    // the body returns, so the saved hooks go back before the rest is torn down.
    void TearDown() override {
        CurrentRun::hooks() = savedHooks_;
        HeroFixture::TearDown();
    }

    // The trigger box is one unit wide and high, so a target answers about half a unit to each
    // side of `at`: one at x = 2 is hit at 2.3 but not at 0.
    eng::GameObject& MakeTarget(const std::string& name, eng::Vec2 at) {
        eng::GameObject& object = world->CreateObject(name);
        object.SetPosition(at);
        auto* box = object.AddComponent<eng::BoxCollider2D>();
        box->SetSize({1.0f, 1.0f});
        box->SetIsTrigger(true);
        return object;
    }
    SelectionHandler& MakeAnswer(const std::string& name, eng::Vec2 at, bool isCorrect) {
        auto* answer = MakeTarget(name, at).AddComponent<SelectionHandler>();
        answer->isCorrect = isCorrect;
        return *answer;
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void; a failed
    // conversion marks the test as failed, yet the test runs on.
    eng::Vec2 TouchAt(eng::Vec2 worldPoint) {
        eng::Vec2 touch;
        EXPECT_TRUE(eng::WorldPointer::WorldToTouch(worldPoint, touch));
        return touch;
    }
    // The step lets the systems see the finger down before it moves or lifts. Tap therefore spans
    // two steps, one for the press and one for the release.
    void Press(eng::Vec2 worldPoint) {
        input_->BeginTouch(kFinger, TouchAt(worldPoint));
        Steps(1);
    }
    void Release(eng::Vec2 worldPoint) {
        input_->EndTouch(kFinger, TouchAt(worldPoint));
        Steps(1);
    }
    void Tap(eng::Vec2 worldPoint) {
        Press(worldPoint);
        Release(worldPoint);
    }

    // Begin, move and end must carry the same id to be taken as one finger.
    static constexpr int64_t kFinger = 5;
    eng::InputState* input_ = nullptr;

private:
    CurrentRun::Hooks savedHooks_;
};

TEST_F(WorldTapTest, APuzzleIsWonByItsRightAnswersEachCountedOnce) {
    auto* map = world->CreateObject("Level").AddComponent<TapLevelMap>();
    map->enemyCount = 2;
    int losses = 0;
    // The hook passes the check on to the map made above. With enemyCount at 2, the first right
    // answer leaves totalEnemyKilled at 1 and the level open, and the second brings it to 2 and
    // finishes it.
    CurrentRun::hooks().checkMap = [map] {
        map->Check();
        return true;
    };
    CurrentRun::hooks().loseMap = [&losses] { ++losses; };
    SelectionHandler& first = MakeAnswer("Gem 1", {-2.0f, 0.0f}, true);
    MakeAnswer("Gem 2", {2.0f, 0.0f}, true);
    Steps(1);

    Tap({-2.0f, 0.0f});
    EXPECT_TRUE(first.isAnswered());
    EXPECT_EQ(map->totalEnemyKilled, 1);
    Tap({-2.0f, 0.0f});
    EXPECT_EQ(map->totalEnemyKilled, 1) << "a right answer tapped twice counts once";
    EXPECT_FALSE(map->isFinished);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(map->totalEnemyKilled, 1) << "a tap between the answers touches nothing";
    // Off the centre on purpose: the box around (2, 0) spans 1.5 to 2.5 across and -0.5 to 0.5 up,
    // so the whole collider has to answer, not just its middle.
    Tap({2.3f, 0.2f});
    EXPECT_EQ(map->totalEnemyKilled, 2);
    EXPECT_TRUE(map->isFinished) << "both right answers found";
    EXPECT_EQ(losses, 0);
}

// A wrong answer goes to the lose hook alone. The check hook must stay at zero calls, and the
// answer still counts as given.
TEST_F(WorldTapTest, AWrongAnswerLosesTheLevel) {
    int checks = 0;
    int losses = 0;
    CurrentRun::hooks().checkMap = [&checks] {
        ++checks;
        return true;
    };
    CurrentRun::hooks().loseMap = [&losses] { ++losses; };
    SelectionHandler& bomb = MakeAnswer("Bomb", {1.0f, 1.0f}, false);
    Steps(1);
    Tap({1.0f, 1.0f});
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(bomb.isAnswered());
}

TEST_F(WorldTapTest, ATapButtonIsDeafWhileTheContinueOfferIsOpen) {
    int calls = 0;
    auto* button = MakeTarget("Button", {0.0f, 0.0f}).AddComponent<Button2D>();
    button->callback.Add([&calls] { ++calls; });
    Steps(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(calls, 1);
    ContinuePanel* offer = ContinuePanel::Instance();
    ASSERT_NE(offer, nullptr);
    offer->Open();
    ASSERT_TRUE(offer->isOpen());
    Tap({0.0f, 0.0f});
    EXPECT_EQ(calls, 1) << "the continue offer holds the player's attention";
    // Set before the offer closes, so at the third tap the panel no longer stands in the way and
    // only the finished level can keep the button quiet.
    run->isLevelDone = true;
    offer->Close();
    Tap({0.0f, 0.0f});
    EXPECT_EQ(calls, 1) << "nothing once the level is over";
}

// One press length and whether the animator should end in its Click state. The callback is
// expected once in either case.
struct HoldCase {
    const char* name;
    float heldSeconds;
    bool clicks;
};

class HoldButtonTest : public WorldTapTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldButtonTest, CallsBackOnReleaseAndClicksOnlyWhenShort) {
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "HoldButton", nullptr);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<Button2D2>();
    int calls = 0;
    button->callback.Add([&calls] { ++calls; });
    // Aims half a unit above the object's own position, so the touch follows wherever the prefab
    // puts the button.
    const eng::Vec2 cap = object->position() + eng::Vec2{0.0f, 0.5f};
    Steps(1);
    Press(cap);
    EXPECT_TRUE(button->isDown());
    auto* animator = object->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool(Button2D2::kHoldingBool));
    Seconds(GetParam().heldSeconds);
    EXPECT_EQ(calls, 0) << "nothing until the finger lifts";
    Release(cap);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(animator->GetBool(Button2D2::kHoldingBool));
    // The callback and the holding flag are checked straight after the release; the animator gets
    // one more step before its state is read.
    Steps(1);
    EXPECT_EQ(animator->IsInState("Click"), GetParam().clicks) << animator->currentStateName();
}

// The generator turns each case's name into the last part of the test name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Holds, HoldButtonTest,
                         ::testing::Values(HoldCase{"Tap", 0.1f, true},
                                           HoldCase{"LongHold", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTapTest, APlainSpriteButtonActsAndTheFingerIsFollowedWhileHeld) {
    int calls = 0;
    auto* plain = MakeTarget("Sprite", {0.0f, 0.0f}).AddComponent<SpriteButton>();
    plain->action.Add([&calls] { ++calls; });
    Steps(1);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(calls, 1);
    const auto* pointer = world->GetSystem<eng::WorldPointer>();
    EXPECT_FALSE(pointer->isHeld());
    EXPECT_TRUE(pointer->hasPosition());
    // Lands well away from the sprite at the origin: the pointer has to follow it while the
    // button's count stays at 1.
    Press({3.0f, 1.0f});
    EXPECT_TRUE(pointer->isHeld());
    EXPECT_NEAR(pointer->worldPosition().x, 3.0f, 0.01f);
    EXPECT_NEAR(pointer->worldPosition().y, 1.0f, 0.01f);
    Release({3.0f, 1.0f});
    EXPECT_FALSE(pointer->isHeld());
    EXPECT_EQ(calls, 1);
}

TEST_F(WorldTapTest, TheSprayFacesTheHeldFingerAndSpraysOnlyWhileHeld) {
    eng::GameObject* jet = eng::SceneIO::InstantiatePrefab(*world, "WaterJet", nullptr);
    ASSERT_NE(jet, nullptr);
    auto* emitter = jet->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    Steps(1);
    EXPECT_FALSE(emitter->isEmitting()) << "quiet until the screen is held";
    EXPECT_FLOAT_EQ(jet->rotation(), 0.0f) << "stands as placed before any touch";
    input_->BeginTouch(kFinger, TouchAt({3.0f, 0.0f}));
    Steps(2);
    EXPECT_TRUE(emitter->isEmitting());
    EXPECT_NEAR(jet->rotation(), -90.0f, 0.5f) << "turned to face the finger on its right";
    EXPECT_FLOAT_EQ(emitter->startSpeed.min, 9.0f) << "three units away sprays at 9";
    // Twenty units to the left is far enough for the speed to reach its upper limit, and the
    // rotation changes sign with the side.
    input_->MoveTouch(kFinger, TouchAt({-20.0f, 0.0f}));
    Steps(2);
    EXPECT_NEAR(jet->rotation(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(emitter->startSpeed.min, TransformToMouseDirection::kMaxSpeed);
    input_->EndTouch(kFinger, TouchAt({-20.0f, 0.0f}));
    Steps(2);
    EXPECT_FALSE(emitter->isEmitting()) << "stops once the finger lifts";
}

// The offset is the one the spray points against: {-10, 0} gives -90 degrees, the same turn the
// jet takes above for a finger on its right.
struct SprayCase {
    eng::Vec2 dir;
    float degrees;
    float speed;
};

class SprayAim : public ::testing::TestWithParam<SprayCase> {};

TEST_P(SprayAim, PointsAgainstTheOffsetAtAClampedSpeed) {
    EXPECT_NEAR(TransformToMouseDirection::SprayDegrees(GetParam().dir), GetParam().degrees, 0.01f);
    EXPECT_FLOAT_EQ(TransformToMouseDirection::SpraySpeed(GetParam().dir), GetParam().speed);
}

// The speeds fit three per unit of distance, held between 7 and 25: a length of 4 gives 12, a
// length of 1 is raised from 3 to 7, and 10 is lowered from 30 to 25.
INSTANTIATE_TEST_SUITE_P(Offsets, SprayAim,
                         ::testing::Values(SprayCase{{0.0f, -4.0f}, 0.0f, 12.0f},
                                           SprayCase{{0.0f, 4.0f}, 180.0f, 12.0f},
                                           SprayCase{{1.0f, 0.0f}, 90.0f, 7.0f},
                                           SprayCase{{-10.0f, 0.0f}, -90.0f, 25.0f}));

}  // namespace
}  // namespace tovarra::test
