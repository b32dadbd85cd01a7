/*
 * Brings a hero into contact with water, saws, carriers, keys, doors and wind, and checks what the
 * touch does to both sides. The objects are mostly triggers from MakeTrigger, known by their tag,
 * with a component such as Water or Door added for the details. Stepping the world lets the hero
 * meet them; where the walk does not matter, a test calls OnTriggerEnter2D itself. Results are
 * read from the hero's public fields and from the events AnalyticsManager has recorded. The key
 * tests also listen on the static hooks of KeyFlight, which have to be emptied again after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "core/GameController.h"
#include "core/common/PrefInfo.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "hero/HeroContacts.h"
#include "hero/PlayerController.h"
#include "level/Door.h"
#include "level/Key.h"
#include "level/Prison.h"
#include "level/Water.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {
namespace {

constexpr int kWaterLayer = 4;
constexpr int kTriggerLayer = 12;

struct WaterCase {
    const char* name;
    int heroId;
    int waterType;
    bool dies;
};

class WaterTest : public HeroFixture, public ::testing::WithParamInterface<WaterCase> {};

// The pool covers x -1.5 to 1.5 and y 0 to 1, so the hero is in it from the start. On level 12 a
// death by "Deep Pool" is logged as DIE_012_Deep_Pool, and a hero that swims must leave no such
// event.
TEST_P(WaterTest, OnlyTheHeroOfTheWatersTypeSwims) {
    const WaterCase& c = GetParam();
    run->currentLevel = 12;
    MakeGround(-6.0f, 6.0f, 0.0f);
    eng::Collider2D& pool = MakeTrigger("Deep Pool", "Water", kWaterLayer, {0.0f, 0.5f}, {3, 1});
    pool.gameObject().AddComponent<Water>()->type = c.waterType;
    PlayerController& hero = SpawnHero(c.heroId, {0.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(hero.isDead, c.dies);
    EXPECT_EQ(AnalyticsManager::WasSent("DIE_012_Deep_Pool"), c.dies);
    if (c.dies) {
        EXPECT_EQ(hero.CurrentAnimation(), "die1");
    } else {
        // What a swimming hero plays is left open; it just must not be the drowning animation.
        EXPECT_NE(hero.CurrentAnimation(), "die1");
    }
}

// A hero survives when the water's type equals its own id. Type -1 equals neither id, so it kills
// both heroes.
INSTANTIATE_TEST_SUITE_P(Types, WaterTest,
                         ::testing::Values(WaterCase{"Hero0InType0", 0, 0, false},
                                           WaterCase{"Hero0InType1", 0, 1, true},
                                           WaterCase{"Hero0InTypeMinus1", 0, -1, true},
                                           WaterCase{"Hero1InType1", 1, 1, false},
                                           WaterCase{"Hero1InType0", 1, 0, true},
                                           WaterCase{"Hero1InTypeMinus1", 1, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level is padded to three digits, so 7 gives 007 while 120 stays as it is, and each space in
// the cause becomes an underscore.
TEST(HeroDeathEventTest, NamesTheLevelAndTheCauseWithoutSpaces) {
    EXPECT_EQ(HeroContacts::DeathEvent(7, "Saw Blade 2"), "DIE_007_Saw_Blade_2");
    EXPECT_EQ(HeroContacts::DeathEvent(120, "Spikes"), "DIE_120_Spikes");
}

class HeroSawTest : public HeroFixture {};

// The saws cover x -0.5 to 0.5 and -0.3 to 0.7, so a hero at 0 is inside both at once. The first
// contact kills; the second finds a dead hero and must not log again.
TEST_F(HeroSawTest, ATriggerSawKillsOnceAndLogsOnce) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    MakeTrigger("Saw", "Saw", kTriggerLayer, {0.0f, 0.5f}, {1, 1});
    MakeTrigger("Saw", "Saw", kTriggerLayer, {0.2f, 0.5f}, {1, 1});
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Steps(3);
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(hero.CurrentAnimation(), "die");
    int deathEvents = 0;
    for (const std::string& event : AnalyticsManager::SentEvents()) {
        // Counted by prefix, so a second death would show up whatever cause it named.
        deathEvents += event.starts_with("DIE_") ? 1 : 0;
    }
    EXPECT_EQ(deathEvents, 1);
}

TEST_F(HeroSawTest, TouchingAnotherHerosWaterAfterDeathLogsNothing) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    hero.Die("die");
    // Placed after the death, so the contact can only happen to a dead hero. Type 1 would
    // otherwise drown hero 0, switch it to "die1" and log the pool.
    eng::Collider2D& pool = MakeTrigger("Pool", "Water", kWaterLayer, {0.0f, 0.5f}, {3, 1});
    pool.gameObject().AddComponent<Water>()->type = 1;
    Steps(3);
    EXPECT_FALSE(AnalyticsManager::WasSent("DIE_004_Pool"));
    EXPECT_EQ(hero.CurrentAnimation(), "die");
}

// --- Carriers --------------------------------------------------------------------------------

class CarrierTest : public HeroFixture {
protected:
    // A kinematic body moving at `velocity` whose trigger, tagged "Movealong", holds the hero.
    eng::Rigidbody2D& MakeCarrier(eng::Vec2 center, eng::Vec2 size, eng::Vec2 velocity) {
        eng::Collider2D& zone = MakeTrigger("Carrier", "Movealong", kTriggerLayer, center, size);
        auto* body = zone.gameObject().AddComponent<eng::Rigidbody2D>();
        // Kinematic, so the carrier keeps the speed it is given: neither gravity nor the hero
        // changes it, and the trigger travels with the body.
        body->SetBodyType(eng::RigidbodyType2D::Kinematic);
        body->SetVelocity(velocity);
        return *body;
    }
};

// The carrier's 2.0 times 1.075 gives 2.15. In half a second the hero gains less than 0.1 on a
// zone that reaches three units to either side, so it stays inside throughout. Both the reported
// speed and the distance actually covered are checked.
TEST_F(CarrierTest, ACarriedHeroMovesSevenAndAHalfPercentFasterThanItsCarrier) {
    MakeGround(-20.0f, 20.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    MakeCarrier({0.0f, 1.0f}, {6.0f, 3.0f}, {2.0f, 0.0f});
    // Lets the hero enter the zone and get up to speed, so that the distance below is measured on
    // a steady ride.
    Steps(5);
    const float startX = hero.GetPos().x;
    Seconds(0.5f);
    EXPECT_NEAR(hero.GetRB()->velocity().x, 2.15f, 1e-3f);
    EXPECT_NEAR((hero.GetPos().x - startX) / 0.5f, 2.15f, 0.02f);
    EXPECT_FLOAT_EQ(hero.otherVelocity.x, 2.0f * HeroContacts::kCarrierSpeedFactor);
}

TEST_F(CarrierTest, LeavingTheCarrierEndsTheRide) {
    MakeGround(-20.0f, 20.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Settle(hero);
    eng::Rigidbody2D& belt = MakeCarrier({0.0f, 1.0f}, {6.0f, 3.0f}, {2.0f, 0.0f});
    Steps(3);
    // Proves that the ride had begun; without it, the zero speeds below could come from a hero
    // that was never carried.
    ASSERT_GT(hero.otherVelocity.x, 2.0f);
    // Switching the belt off ends the overlap without moving the hero, so what follows is due to
    // the contact ending.
    belt.gameObject().SetActive(false);
    Steps(2);
    EXPECT_FLOAT_EQ(hero.otherVelocity.x, 0.0f);
    EXPECT_NEAR(hero.GetRB()->velocity().x, 0.0f, 1e-3f);
}

TEST_F(CarrierTest, ARisingCarriersSpeedIsAddedOncePerStepNotAccumulated) {
    // No ground: the hero falls freely inside a zone rising at 1 unit per second. Its own part
    // of the vertical speed must stay free fall, with the carrier's 1.075 added once on top.
    constexpr int kRideSteps = 25;
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    // Reaches from y -20 to 20, so the falling hero does not drop out of the zone while it is
    // being measured.
    MakeCarrier({0.0f, 0.0f}, {4.0f, 40.0f}, {0.0f, 1.0f});
    Steps(3);
    ASSERT_FLOAT_EQ(hero.otherVelocity.y, 1.075f);
    // Taken once the ride has begun, so the expectation covers just the 25 measured steps and not
    // how the hero got into the zone.
    const float ownAtStart = hero.velocity.y;
    Steps(kRideSteps);
    const float gravityPerStep = -9.81f * hero.GetRB()->gravityScale() * kStep;
    const float ownExpected = ownAtStart + gravityPerStep * kRideSteps;
    // If the carrier's speed leaked into the hero's own, 25 steps would add 25 times 1.075, about
    // 26.9, far outside the 0.02 allowed.
    EXPECT_NEAR(hero.velocity.y, ownExpected, 0.02f);
    // What the body moved at in the last step: the hero's own speed plus the carrier's, once.
    EXPECT_NEAR(hero.GetRB()->velocity().y - gravityPerStep, ownExpected + 1.075f, 0.02f);
}

// The platform is the solid floor and the carrier zone is a separate trigger around the hero. Both
// rise at 1 unit per second, but the hero is given 1.075, so it could creep off the platform if
// the excess built up.
TEST_F(CarrierTest, AHeroOnARisingPlatformRidesItWithoutBouncingOff) {
    PlayerController& hero = SpawnHero(0, {0.0f, 0.02f});
    eng::GameObject& platform = MakeGround(-1.5f, 1.5f, 0.0f, "Ground");
    auto* lift = platform.AddComponent<eng::Rigidbody2D>();
    lift->SetBodyType(eng::RigidbodyType2D::Kinematic);
    Settle(hero);
    MakeCarrier({0.0f, 0.8f}, {3.0f, 1.6f}, {0.0f, 1.0f});
    // The platform starts to move only now, after the hero has come to rest on it and the zone is
    // in place.
    lift->SetVelocity({0.0f, 1.0f});
    float highestGap = 0.0f;
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        // The hero's height over a point 0.5 above the platform body's position. The largest value
        // is kept, so even a brief hop in the middle of the ride is caught.
        highestGap = std::max(highestGap, hero.GetPos().y - lift->position().y - 0.5f);
    }
    EXPECT_LT(highestGap, 0.1f) << "the hero should stay on the platform";
    EXPECT_NEAR(hero.GetRB()->velocity().y, 1.0f, 0.15f);
}

// --- Keys ----------------------------------------------------------------------------------------

class KeyFlightTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Stands in for the HUD: each key reported as shown is written down instead of drawn.
        KeyFlight::showKey = [this](int keyId) { shownKeys.push_back(keyId); };
    }
    // The hooks are static and outlive the test, while showKey holds this fixture and fly may hold
    // a test's local variables. Left in place, they would be called in a later test with objects
    // that are gone.
    void TearDown() override {
        KeyFlight::showKey = {};
        KeyFlight::fly = {};
        HeroFixture::TearDown();
    }
    Key& MakeKey(int id, eng::Vec2 at) {
        eng::Collider2D& trigger = MakeTrigger("Key", "Key", kTriggerLayer, at, {0.5f, 0.5f});
        Key* key = trigger.gameObject().AddComponent<Key>();
        key->id = id;
        return *key;
    }
    // Hands back the collider and not the Prison, because the test passes it to OnTriggerEnter2D.
    eng::Collider2D& MakePrison(eng::Vec2 at) {
        eng::Collider2D& trigger = MakeTrigger("Prison", "Prison", kTriggerLayer, at, {1, 2});
        trigger.gameObject().AddComponent<Prison>();
        return trigger;
    }
    // Ids in the order they were shown. A key shown twice would appear twice, which is how the
    // tests notice repeats.
    std::vector<int> shownKeys;
};

// The hero owns the key at once and the key's object disappears, but the HUD slot is filled only
// when the flight ends. The checks fall about 0.1 s before and after that moment, and once more a
// second later to rule out a repeat.
TEST_F(KeyFlightTest, TheKeyReachesTheHudAfterItsFlight) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    Key& key = MakeKey(0, {0.0f, 0.5f});
    std::vector<const eng::GameObject*> flownFrom;
    KeyFlight::fly = [&](int index, eng::GameObject& from, float seconds) {
        EXPECT_EQ(index, 0);
        EXPECT_EQ(seconds, KeyFlight::kFlightSeconds);
        // Remembers the source of each flight, so one comparison checks both that a single picture
        // flew and that it left from the key.
        flownFrom.push_back(&from);
    };
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(hero.collectedKey, 0);
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_EQ(flownFrom, std::vector<const eng::GameObject*>{&key.gameObject()})
        << "one picture, from the key";
    Seconds(KeyFlight::kFlightSeconds - 0.1f);
    EXPECT_TRUE(shownKeys.empty()) << "the slot waits for the flight";
    Seconds(0.2f);
    EXPECT_EQ(shownKeys, std::vector<int>{0});
    Seconds(1.0f);
    EXPECT_EQ(shownKeys, std::vector<int>{0}) << "filled once";
}

// The prison stands three units away, out of the hero's reach, and is entered by a direct call
// while the key is still in flight. The key is spent, collectedKey returns to -1, and the landing
// must then leave the HUD alone.
TEST_F(KeyFlightTest, AKeyUsedBeforeItsFlightLandsIsNotShown) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    MakeKey(0, {0.0f, 0.5f});
    eng::Collider2D& prison = MakePrison({3.0f, 1.0f});
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Steps(2);
    ASSERT_EQ(hero.collectedKey, 0);
    hero.OnTriggerEnter2D(prison);
    EXPECT_EQ(hero.collectedKey, -1);
    EXPECT_EQ(prison.gameObject().GetComponent<Prison>()->requireKey, 1);
    Seconds(KeyFlight::kFlightSeconds + 0.1f);
    EXPECT_TRUE(shownKeys.empty());
}

// Hero 0 stands inside the trigger of key 1 for a full second. A key is picked up by the hero
// whose id it carries, so this one stays active.
TEST_F(KeyFlightTest, AnotherHerosKeyStaysInTheLevel) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    Key& key = MakeKey(1, {0.0f, 0.5f});
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_EQ(hero.collectedKey, -1);
    EXPECT_TRUE(key.gameObject().activeSelf());
    EXPECT_TRUE(shownKeys.empty());
}

// --- Doors and wind ----------------------------------------------------------------------------

struct DoorCase {
    const char* name;
    // The id of the key in hand, with -1 for none.
    int carriedKey;
    int doorId;
    bool entersDoor;
};

class DoorEntryTest : public HeroFixture, public ::testing::WithParamInterface<DoorCase> {};

// The door covers x 2.5 to 3.5. The hero walks to its middle and stops there for the first checks,
// then walks on to x = 5, clear of the door but still on the ground, for the second ones.
TEST_P(DoorEntryTest, OnlyTheMatchingKeyOpensTheDoorAndLeavingUndoesIt) {
    const DoorCase& c = GetParam();
    MakeGround(-6.0f, 6.0f, 0.0f);
    eng::Collider2D& trigger = MakeTrigger("Door", "Door", kTriggerLayer, {3.0f, 0.7f}, {1, 1.4f});
    Door* door = trigger.gameObject().AddComponent<Door>();
    door->id = c.doorId;
    PlayerController& hero = SpawnHero(0, {0.0f, 0.0f});
    // Set directly, so no key object is needed in the level.
    hero.collectedKey = c.carriedKey;
    Settle(hero);
    for (int step = 0; step < 60 && hero.GetPos().x < 3.0f; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    hero.OnStop();
    Steps(2);
    EXPECT_EQ(hero.isDone, c.entersDoor);
    EXPECT_EQ(hero.isJoy, c.entersDoor);
    EXPECT_EQ(door->isTriggered, c.entersDoor);
    // A wrong key still records the door, although it does not open; with no key at all nothing is
    // recorded.
    EXPECT_EQ(hero.door.Get(), c.carriedKey == -1 ? nullptr : door)
        << "a door touched with any key is remembered";
    for (int step = 0; step < 60 && hero.GetPos().x < 5.0f; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    Steps(2);
    EXPECT_FALSE(hero.isDone);
    EXPECT_FALSE(door->isTriggered);
    EXPECT_EQ(hero.collectedKey, c.carriedKey) << "a door does not use the key up";
}

INSTANTIATE_TEST_SUITE_P(Keys, DoorEntryTest,
                         ::testing::Values(DoorCase{"MatchingKey", 0, 0, true},
                                           DoorCase{"OtherKey", 1, 0, false},
                                           DoorCase{"NoKey", -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero waits at x = -3, outside the door's -0.5 to 0.5, so the entry is the one made by the
// direct call. It must set the first tutorial flag and leave the second at 0.
TEST_F(HeroFixture, TheFirstDoorOnLevelOneStartsTheSwitchTutorialOnce) {
    run->currentLevel = 1;
    MakeGround(-6.0f, 6.0f, 0.0f);
    eng::Collider2D& trigger = MakeTrigger("Door", "Door", kTriggerLayer, {0.0f, 0.7f}, {1, 1.4f});
    trigger.gameObject().AddComponent<Door>()->id = 0;
    PlayerController& hero = SpawnHero(0, {-3.0f, 0.0f});
    hero.collectedKey = 0;
    Settle(hero);
    hero.OnTriggerEnter2D(trigger);
    EXPECT_EQ(PrefInfo::GetInt("SwitchTut"), 1);
    EXPECT_EQ(PrefInfo::GetInt("SwitchTut2"), 0);
}

// The wind covers y 2 to 3, so the hero starts at its lower edge. Switching the zone off does not
// stop the trail: the delay is counted from the landing, and the checks at 0.14 s and 0.24 s lie
// on either side of the 0.2 s.
TEST_F(HeroFixture, TheWindTrailStopsAFifthOfASecondAfterTheHeroIsBackOnTheGround) {
    MakeGround(-6.0f, 6.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {0.0f, 2.0f});
    eng::Collider2D& wind = MakeTrigger("Fan", "WindZone", kTriggerLayer, {0.0f, 2.5f}, {2, 1});
    Steps(2);
    ASSERT_TRUE(hero.windTrail->emitting);
    wind.gameObject().SetActive(false);
    Steps(1);
    EXPECT_TRUE(hero.windTrail->emitting) << "still in the air";
    for (int step = 0; step < 100 && !hero.isGrounded; ++step) {
        Steps(1);
    }
    ASSERT_TRUE(hero.isGrounded);
    Seconds(0.14f);
    EXPECT_TRUE(hero.windTrail->emitting);
    Seconds(0.1f);
    EXPECT_FALSE(hero.windTrail->emitting);
}

}  // namespace
}  // namespace tovarra::test
