// Carts, breaking platforms and springs, placed from the shipped prefabs as a level places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "../hazards/HazardFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/BreakablePlatform.h"
#include "level/RailCart.h"
#include "level/SpringPad.h"
#include "services/Vibration.h"
#include "support/SoundLog.h"

namespace tovarra::test {
namespace {

// Places carts, breaking platforms and springs from their prefabs, steps simulated time and
// compares position, state, sound and vibration with values worked out from each piece's own
// fields. PlaceWith builds the JSON node a level would hold and has SceneIO read it into the
// shared world; the breaking platform comes from Place in the base fixture instead. Nothing moves
// between steps, so a test acts, runs the clock with Steps, Seconds or RunUntil, and only then
// looks. The spring and cart fixtures run the same body once per parameter case.
class CarriersTest : public HazardFixture {
public:
    eng::GameObject& PlaceWith(const char* prefab, eng::Vec2 at, eng::Json overrides) {
        // Override keys have the form "Component.field", so one node can set fields on whichever
        // component of the prefab carries that name.
        eng::Json node = {{"name", prefab},
                          {"prefab", prefab},
                          {"position", {at.x, at.y}},
                          {"active", true},
                          {"overrides", std::move(overrides)}};
        eng::GameObject* object = eng::SceneIO::ReadTree(*world, node, nullptr, "test level");
        // gtest's ASSERT macros return from the function without a value, which a helper returning
        // a reference cannot do. Throwing ends the test instead, and gtest reports the exception
        // as a failure.
        if (object == nullptr) {
            throw std::runtime_error(std::string("the prefab ") + prefab + " did not load");
        }
        return *object;
    }
};

// --- Breaking platforms -------------------------------------------------------------------

class BreakablePlatformTest : public CarriersTest {
public:
    void SetUp() override {
        CarriersTest::SetUp();
        platform = Place("BreakablePlatform", kAt, "Crumble").GetComponent<BreakablePlatform>();
        ASSERT_NE(platform, nullptr);
        // One step runs before each test body, so the tests meet a platform that has already been
        // through an update.
        Steps(1);
    }
    eng::GameObject& Plank() const { return *platform->main; }

    static constexpr eng::Vec2 kAt{0.0f, 2.0f};
    BreakablePlatform* platform = nullptr;
};

// Time zero is the first step in which the platform reports Cracking, not the hero's spawn, so the
// fall from 0.6 units up does not enter the timing.
TEST_F(BreakablePlatformTest, BreaksOnePointOneSecondsAfterAHeroLandsAndIsWholeThreeSecondsLater) {
    PlayerController& hero = SpawnHero(0, kAt + eng::Vec2{0.0f, 0.6f});
    ASSERT_TRUE(
        RunUntil([&] { return platform->state() == BreakablePlatform::State::Cracking; }, 1.0f))
        << "the hero's landing did not start the crack";
    const float landedAt = Now();
    struct Moment {
        float after;
        BreakablePlatform::State state;
        bool plankShown;
    };
    // Each change is bracketed by a row on either side. Cracking at 1.0 s and Broken at 1.2 s put
    // the break near 1.1 s; Whole by 4.2 s fits 1.1 + 3 = 4.1 s. The rows must stay in rising
    // order because the clock only runs forward.
    const Moment moments[] = {
        {1.0f, BreakablePlatform::State::Cracking, true},
        {1.2f, BreakablePlatform::State::Broken, false},
        {3.5f, BreakablePlatform::State::Broken, false},
        {3.8f, BreakablePlatform::State::Broken, true},  // growing back
        {4.2f, BreakablePlatform::State::Whole, true},
    };
    for (const Moment& moment : moments) {
        // The limit of 5 s is only a ceiling: the longest wait between two rows is 2.3 s, from 1.2
        // to 3.5.
        RunUntil([&] { return Now() - landedAt >= moment.after; }, 5.0f);
        EXPECT_EQ(platform->state(), moment.state) << "at " << moment.after << " s";
        EXPECT_EQ(Plank().activeSelf(), moment.plankShown) << "at " << moment.after << " s";
    }
    EXPECT_NEAR(Plank().localScale().x, 1.0f, 1e-4f) << "whole again at full size";
    EXPECT_NEAR(platform->gameObject().localRotation(), 0.0f, 1e-3f) << "and no longer tilted";
    EXPECT_LT(hero.GetPos().y, kAt.y) << "the hero fell through the gap";
    // Checks the whole captured log, so an error logged at any stage of the break and regrowth
    // fails the test even when the states were right.
    for (const auto& line : eng::Log::Captured()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
}

// The second landing is faked at 0.6 s, inside the crack of about 1.1 s. A count that restarted
// there would end near 1.7 s, far outside the tolerance of 0.05 s.
TEST_F(BreakablePlatformTest, LandingAgainWhileItCracksDoesNotRestartTheCount) {
    PlayerController& hero = SpawnHero(0, kAt + eng::Vec2{0.0f, 0.6f});
    ASSERT_TRUE(
        RunUntil([&] { return platform->state() == BreakablePlatform::State::Cracking; }, 1.0f));
    const float landedAt = Now();
    Seconds(0.6f);
    auto* feet = hero.gameObject().GetComponent<eng::Collider2D>();
    // Calls the trigger handler directly with the hero's own collider, so the second contact comes
    // at a known moment without a jump having to be simulated.
    platform->OnTriggerEnter2D(*feet);
    RunUntil([&] { return platform->state() != BreakablePlatform::State::Cracking; }, 2.0f);
    EXPECT_NEAR(Now() - landedAt, BreakablePlatform::kCrackSeconds, 0.05f);
}

TEST_F(BreakablePlatformTest, ABoxDoesNotCrackIt) {
    eng::GameObject& box = world->CreateObject("Crate");
    box.tag = "Box";
    box.layer = 10;
    box.SetPosition(kAt + eng::Vec2{0.0f, 1.0f});
    auto* body = box.AddComponent<eng::Rigidbody2D>();
    (void)body;
    box.AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    // Two seconds are enough for the short fall, and too few for a platform that did crack to be
    // whole again, which takes about 4.1 s. A crack would therefore still show in the state.
    Seconds(2.0f);
    EXPECT_EQ(platform->state(), BreakablePlatform::State::Whole);
}

// --- Springs ------------------------------------------------------------------------------

struct SpringCase {
    // An impulse: divided by the hero's mass it gives the speed at which the pad throws it.
    float force;
};

class SpringPadTest : public CarriersTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(SpringPadTest, ThrowsTheHeroAsHighAsItsImpulseCarries) {
    MakeGround(-5.0f, 5.0f, 0.0f);
    // Created before the hero is spawned, so the log is already listening when the first throw
    // happens.
    test_support::SoundLog sounds(*world);
    eng::GameObject& pad =
        PlaceWith("SpringPad", {0.0f, 0.0f}, {{"SpringPad.force", GetParam().force}});
    (void)pad;
    PlayerController& hero = SpawnHero(0, {0.0f, 2.0f});
    const int buzzesBefore = Vibration::requestCount();
    eng::Rigidbody2D& body = *hero.GetRB();
    const float gravity = 9.81f * body.gravityScale();
    const float launch = GetParam().force / body.mass();
    // Height from launch speed, v² / 2g. With a mass of 1 and a gravity scale of 1, a force of 10
    // gives 100 / 19.62, about 5.1 units, and a force of 14 gives 196 / 19.62, about 10.
    const float expected = launch * launch / (2.0f * gravity);
    float lowest = 100.0f;
    float highest = -100.0f;
    // Set once, at the first step whose upward speed passes 90% of the launch speed; the margin
    // allows for speed lost within that step. A falling hero has a negative speed and cannot set
    // it. Later bounces may still raise highest, but lowest stays that of the first throw.
    bool rising = false;
    for (int step = 0; step < 250; ++step) {
        const float before = hero.GetPos().y;
        Steps(1);
        const float y = hero.GetPos().y;
        // The step of the throw: measured from where the hero was as the pad threw it.
        if (!rising && body.velocity().y > launch * 0.9f) {
            rising = true;
            lowest = before;
            highest = y;
        }
        if (rising) {
            highest = std::max(highest, y);
        }
    }
    ASSERT_TRUE(rising) << "the pad never threw the hero";
    EXPECT_NEAR(highest - lowest, expected, expected * 0.1f)
        << "expected a throw of " << expected << " units, measured " << highest - lowest;
    EXPECT_GE(sounds.Count("spring"), 1);
    // The request counter belongs to the class and can already hold buzzes from earlier tests, so
    // only its growth is checked.
    EXPECT_GT(Vibration::requestCount(), buzzesBefore) << "a throw buzzes the phone";
    EXPECT_EQ(Vibration::lastMilliseconds(), SpringPad::kBuzzMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(Forces, SpringPadTest,
                         ::testing::Values(SpringCase{10.0f}, SpringCase{14.0f}));

// --- Rail carts ---------------------------------------------------------------------------

struct CartCase {
    const char* name;
    bool sideWay;
    eng::Vec2 leg;  // from the first waypoint to the second
};

class RailCartTest : public CarriersTest, public ::testing::WithParamInterface<CartCase> {};

// Follows one cart through start pause, way out, pause at the far end and half the way back. Each
// wait is computed from the cart's own speed and delayTime, so other prefab values move the
// checkpoints along with them.
TEST_P(RailCartTest, PausesThenShuttlesAlongItsWaypointsInOrder) {
    const CartCase& path = GetParam();
    const eng::Vec2 start{1.0f, 2.0f};
    // The waypoints are offsets from where the cart is placed: {0, 0} is the start itself, and the
    // far end is expected at start + leg.
    RailCart& cart = *PlaceWith("RailCart", start,
                                {{"RailCart.isSideWay", path.sideWay},
                                 {"RailCart.points", {{0, 0}, {path.leg.x, path.leg.y}}}})
                          .GetComponent<RailCart>();
    Steps(1);
    ASSERT_EQ(cart.Waypoints().size(), 2u);
    // The speed field is scaled by the 0.02 s step to get units per second. A speed of 150, for
    // example, means 3 units per second, and the 3-unit leg would take 1 s.
    const float unitsPerSecond = cart.speed * 0.02f;
    const float legSeconds = path.leg.Length() / unitsPerSecond;
    auto at = [&] { return cart.rb2d->position(); };

    Seconds(0.9f);
    EXPECT_LT(eng::Vec2::Distance(at(), start), 0.02f) << "it waits a second at level start";
    // Start pause, then the 0.2 s pause at the first waypoint, then half the leg.
    Seconds(0.1f + cart.delayTime + legSeconds * 0.5f);
    EXPECT_LT(eng::Vec2::Distance(at(), start + path.leg * 0.5f), 0.25f) << "halfway out";
    EXPECT_NEAR(cart.rb2d->velocity().Length(), unitsPerSecond, 0.01f);
    // The extra 0.1 s carries the clock past the arrival and into the pause of 0.2 s, so the cart
    // is standing when it is measured.
    Seconds(legSeconds * 0.5f + 0.1f);
    // A cart counts as arrived within kArriveUnits of the waypoint and may stop that far short;
    // the added 0.06 is measuring slack.
    EXPECT_LT(eng::Vec2::Distance(at(), start + path.leg), RailCart::kArriveUnits + 0.06f)
        << "at the far waypoint";
    EXPECT_EQ(cart.Index(), 0) << "heading back to the first waypoint, wrapping round";
    Seconds(cart.delayTime + legSeconds * 0.5f);
    EXPECT_LT(eng::Vec2::Distance(at(), start + path.leg * 0.5f), 0.25f) << "halfway back";
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, RailCartTest,
                         ::testing::Values(CartCase{"Sideways", true, {4.0f, 0.0f}},
                                           CartCase{"Upright", false, {0.0f, 3.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarriersTest, ACartWithoutAPathStandsStill) {
    RailCart& cart = *PlaceWith("RailCart", {0.0f, 1.0f}, {{"RailCart.points", eng::Json::array()}})
                          .GetComponent<RailCart>();
    // Runs well past the one-second start pause, so a cart that stood still only because it was
    // waiting would be caught.
    Seconds(2.0f);
    EXPECT_LT(eng::Vec2::Distance(cart.rb2d->position(), {0.0f, 1.0f}), 0.01f);
}

TEST_F(CarriersTest, AHeroOnASideWayCartRidesAlong) {
    // isSideWay is not overridden here, so the ride depends on the prefab's own value for it.
    RailCart& cart = *PlaceWith("RailCart", {0.0f, 1.0f}, {{"RailCart.points", {{0, 0}, {5, 0}}}})
                          .GetComponent<RailCart>();
    Steps(1);
    PlayerController& hero = SpawnHero(0, {0.0f, 1.6f});
    Settle(hero);
    Seconds(3.4f);
    EXPECT_GT(cart.rb2d->position().x, 4.5f);
    // The cart is more than 4.5 units out by now, so a hero left at the start would miss this
    // tolerance by far.
    EXPECT_NEAR(hero.GetPos().x, cart.rb2d->position().x, 1.0f) << "the hero stayed aboard";
    EXPECT_GT(hero.GetPos().y, 1.3f) << "on top of the cart";
}

}  // namespace
}  // namespace tovarra::test
