// Guns and bullets, spiders, scorpions and octopus traps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/Bullet.h"
#include "enemies/EnemyFixture.h"
#include "enemies/Gun.h"
#include "enemies/OctopusTrap.h"
#include "enemies/Scorpion.h"
#include "enemies/Spider.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/Lever.h"
#include "level/LeverButton.h"
#include "services/SettingPanel.h"

namespace tovarra::test {
namespace {

// Holds the corridor that the gun tests share. MakeGun must run first, because room stays null
// until then and the lever tests parent their own objects to it.
class WeaponsTest : public EnemyFixture {
protected:
    // A gun at the origin aiming right along a corridor, its beam stopped by a wall at x = 8.
    Gun& MakeGun(float minAngle, float maxAngle, float speed) {
        room = &world->CreateObject("Room");
        MakeGround(-10.0f, 20.0f, -1.0f);
        MakeWall(8.25f, -1.0f, 4.0f);
        Gun& gun = SpawnAs<Gun>("Gun", {0.0f, -0.5f}, room);
        // These are written after the spawn and before the first step, so the gun starts with the
        // test's own numbers. Passing 0, 0, 0 leaves no range to sweep and no speed, which keeps
        // the beam level along the corridor.
        gun.min = minAngle;
        gun.max = maxAngle;
        gun.speed = speed;
        return gun;
    }
    int FlyingBullets(const Gun& gun) const {
        int count = 0;
        for (const auto& bullet : gun.bullets) {
            count += bullet->IsActive() ? 1 : 0;
        }
        return count;
    }
    eng::GameObject* room = nullptr;
};

TEST_F(WeaponsTest, ABulletKeepsItsSpeedOverManyReShotsInFlight) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    Bullet& bullet = *gun.bullets.front();
    // The speed is read one step after the shot, and the loop below waits the same single step
    // after each re-shot, so like is compared with like.
    bullet.Shoot(gun.power, {0.0f, -0.5f}, {1.0f, 0.0f});
    Steps(1);
    const float first = bullet.rb2d->velocity().Length();
    // Without this floor a bullet that never moved would pass: the first speed would be 0, the
    // tolerance 0, and each later 0 would match it.
    ASSERT_GT(first, 1.0f);
    for (int shot = 0; shot < 50; ++shot) {
        // The bullet is still flying when it is shot again. If the old velocity were kept and the
        // new push added to it, the speed would be about twice the first after one re-shot, far
        // outside the 1 percent tolerance.
        bullet.Shoot(gun.power, {0.0f, -0.5f}, {1.0f, 0.0f});
        Steps(1);
        ASSERT_NEAR(bullet.rb2d->velocity().Length(), first, first * 0.01f) << "re-shot " << shot;
    }
}

TEST_F(WeaponsTest, ABulletThatHitsNothingBurstsInTheAirAfterItsLife) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    Bullet& bullet = *gun.bullets.front();
    // Set before Shoot, so the flight that is timed below runs with the shortened life.
    bullet.killTimer = 0.3f;
    // A weak shot straight up from y = 2 keeps the bullet clear of the floor and the wall, so its
    // timer is what ends the flight.
    bullet.Shoot(0.01f, {0.0f, 2.0f}, {0.0f, 1.0f});
    const float life = SecondsUntil([&] { return !bullet.IsActive(); }, 1.0f);
    // Twenty steps make 0.4 s in the volley test below, so a step is 0.02 s and this tolerance is
    // two and a half steps.
    EXPECT_NEAR(life, 0.3f, 0.05f);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
}

TEST_F(WeaponsTest, TheBeamStartsAVolleyOfThreeShotsAndNoSecondOneWhileItRuns) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    // At x = 5 the hero stands between the gun at 0 and the wall that stops the beam at 8.
    PlayerController& hero = SpawnHero(0, {5.0f, -1.0f});
    hero.isShield = true;  // lets the beam keep touching it
    Steps(2);
    ASSERT_TRUE(gun.isFiring());
    ASSERT_TRUE(gun.target());
    // Launches seen per bullet while the beam keeps touching the hero for 0.4 s.
    std::vector<int> launches(gun.bullets.size(), 0);
    // Starts as false, so a bullet that the two steps above already sent off still counts as a
    // launch on the first pass.
    std::vector<bool> flying(gun.bullets.size(), false);
    for (int step = 0; step < 20; ++step) {
        for (std::size_t i = 0; i < gun.bullets.size(); ++i) {
            const bool now = gun.bullets[i]->IsActive();
            // Counts the change from idle to flying, not the time in the air: idle, flying,
            // flying, idle, flying adds 2. A second volley would therefore show up as a 2 for some
            // bullet.
            launches[i] += now && !flying[i] ? 1 : 0;
            flying[i] = now;
        }
        // The step comes after the sampling, so the first sample is the state in which isFiring
        // was asserted.
        Steps(1);
    }
    // Comparing whole vectors also fixes the number of bullets at three, since vectors of
    // different length are not equal.
    EXPECT_EQ(launches, (std::vector<int>{1, 1, 1})) << "one volley, no second one stacked on it";
    // The checks below describe the state after the volley, so the test first waits for firing to
    // end; a negative result fails here.
    const float over = SecondsUntil([&] { return !gun.isFiring(); }, 1.0f);
    EXPECT_GE(over, 0.0f);
    EXPECT_FALSE(hero.isDead) << "bullets burst on a shield";
    EXPECT_FALSE(gun.target()) << "the target is cleared after the volley";
}

TEST_F(WeaponsTest, AnUnshieldedHeroInTheBeamDies) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    PlayerController& hero = SpawnHero(0, {5.0f, -1.0f});
    // The comparison is strict, so a hero who was already dead at the start cannot pass by giving
    // a time of zero.
    EXPECT_GT(SecondsUntil([&] { return hero.isDead; }, 1.0f), 0.0f);
    EXPECT_EQ(DeathEvents(), 1) << "three bullets, one death";
    (void)gun;
}

TEST_F(WeaponsTest, TheSweepReversesAtBothLimitsIncludingANegativeMinimum) {
    Gun& gun = MakeGun(-20.0f, 30.0f, 40.0f);
    // Both extremes start at 0, which lies inside the range of -20 to 30, so neither check can
    // pass unless the sweep really travels out to that limit.
    float highest = 0.0f;
    float lowest = 0.0f;
    for (int step = 0; step < 300; ++step) {
        Steps(1);
        highest = std::max(highest, gun.Angle());
        lowest = std::min(lowest, gun.Angle());
    }
    EXPECT_NEAR(highest, 30.0f, 1.0f);
    // If the angle were reported from 0 to 360, -20 would be read as 340: the lowest value would
    // stay at 0 and the highest would overshoot 30.
    EXPECT_NEAR(lowest, -20.0f, 1.0f) << "a signed angle reaches the negative minimum";
}

TEST_F(WeaponsTest, SwitchingFlickersTheBeamThenFadesItOutOrIn) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    Steps(1);
    // A bare object with the tag is enough here, because the test calls OnActivated itself instead
    // of moving a hero into a lever.
    eng::GameObject& lever = world->CreateObject("Lever", room);
    lever.tag = "Lever";
    gun.OnActivated(lever);
    // No step runs between the call and these checks, so the gun must stop at once, while the
    // beam's alpha is left to follow over the next frames.
    EXPECT_FALSE(gun.isActive);
    EXPECT_FALSE(gun.canShoot());
    std::vector<float> alphas;
    for (int frame = 0; frame < 24; ++frame) {
        Steps(1);
        alphas.push_back(gun.beamAlpha());
    }
    int rises = 0;
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        // A plain fade only falls and would count 0 rises. Alphas of 1, 0, 1, 0, 1 would count 2,
        // so the count tells a flicker from a fade.
        rises += alphas[i] > alphas[i - 1] ? 1 : 0;
    }
    EXPECT_GE(rises, 4) << "three flicker cycles";
    EXPECT_EQ(SecondsUntil([&] { return gun.beamAlpha() <= 0.0f; }, 3.0f) >= 0.0f, true);
    // The same lever activates the gun a second time, so the call has to act as a toggle and not
    // as a switch-off.
    gun.OnActivated(lever);
    EXPECT_TRUE(gun.isActive);
    EXPECT_EQ(SecondsUntil([&] { return gun.beamAlpha() >= 1.0f; }, 3.0f) >= 0.0f, true);
}

TEST_F(WeaponsTest, ALeverFromEachSideAndAPlateToggleTheGun) {
    Gun& gun = MakeGun(0.0f, 0.0f, 0.0f);
    Lever& lever = *Spawn("Lever", {-4.0f, -1.0f}, room).GetComponent<Lever>();
    LeverButton& plate = *Spawn("LeverButton", {-7.0f, -1.0f}, room).GetComponent<LeverButton>();
    // The hero starts at x = -2.5, clear of the lever at -4 and the plate at -7, so nothing is
    // toggled before the table begins.
    PlayerController& hero = SpawnHero(0, {-2.5f, -1.0f});
    Settle(hero);
    Steps(25);
    struct Step {
        const char* what;
        float x;
        bool gunOn;
    };
    // Into the lever from its left, out, into it from its right, then onto the plate and off.
    const Step steps[] = {{"lever from the left", -4.3f, false}, {"away", -1.0f, false},
                          {"lever from the right", -3.7f, true}, {"away", -1.0f, true},
                          {"onto the plate", -7.0f, false},      {"off the plate", -9.0f, false}};
    // The gun starts on. The lever's left side turns it off, leaving changes nothing, the right
    // side turns it on, leaving changes nothing, the plate turns it off, and stepping off leaves
    // it off.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The hero is placed and not walked. The move from -1 to -7 crosses the lever at -4, and
        // touching it on the way would add a toggle and spoil the expected states.
        hero.GetRB()->SetPosition({step.x, -1.0f});
        Steps(10);
        EXPECT_EQ(gun.isActive, step.gunOn);
        EXPECT_EQ(gun.canShoot(), step.gunOn);
    }
    (void)lever;
    (void)plate;
}

// Adds nothing to EnemyFixture; it gives the creature tests a suite name of their own.
class CreatureTest : public EnemyFixture {};

TEST_F(CreatureTest, ASpiderDropsAndClimbsAtItsSpeedsAndRestsASecondAtEachEnd) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    // This second slab is lifted to y = 7.5 to be the ceiling over the spider's start at 6.2,
    // which ends its climb.
    MakeGround(-10.0f, 10.0f, 7.0f).SetPosition({0.0f, 7.5f});
    Spider& spider = SpawnAs<Spider>("Spider", {0.0f, 6.2f});
    spider.isGrounded = false;  // starts at the top
    Steps(1);
    EXPECT_NEAR(SecondsUntil([&] { return spider.isMoving(); }, 3.0f), Spider::kRestSeconds, 0.05f);
    EXPECT_FLOAT_EQ(spider.velocity().y, -Spider::kDropSpeed);
    const float dropped = SecondsUntil([&] { return !spider.isMoving(); }, 3.0f);
    // The distance is 6.2 - 0.26 - 0.5 = 5.44 units, so the spider is expected to stop 0.76 above
    // the floor at y = 0. Dividing by the drop speed gives the time.
    EXPECT_NEAR(dropped, (6.2f - 0.26f - 0.5f) / Spider::kDropSpeed, 0.1f);
    EXPECT_TRUE(spider.isGrounded) << "its next move is a climb";
    EXPECT_NEAR(SecondsUntil([&] { return spider.isMoving(); }, 3.0f), Spider::kRestSeconds, 0.05f);
    EXPECT_FLOAT_EQ(spider.velocity().y, Spider::kClimbSpeed);
    EXPECT_GT(SecondsUntil([&] { return !spider.isMoving(); }, 5.0f), 1.0f);
    // The flag is back to its starting value after one drop and one climb, so the next move is a
    // drop and the cycle repeats.
    EXPECT_FALSE(spider.isGrounded);
}

TEST_F(CreatureTest, ASpidersScuttleStopsWhenSoundIsSwitchedOffWhatEverItWasAtTheStart) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    MakeGround(-10.0f, 10.0f, 7.0f).SetPosition({0.0f, 7.5f});
    Spider& spider = SpawnAs<Spider>("Spider", {0.0f, 6.2f});
    spider.isGrounded = false;
    SecondsUntil([&] { return spider.isMoving(); }, 3.0f);
    eng::AudioSource* scuttle = spider.audio.Get();
    ASSERT_TRUE(scuttle->isPlaying());
    // Both the flag and the event are needed to play a settings change: the flag is the stored
    // state, and the event is what listeners hear. The flag is static, so it is put back below
    // before other tests run.
    SettingPanel::isSFXEnabled = false;
    SettingPanel::onSoundChanged().Invoke(false);
    EXPECT_FALSE(scuttle->isPlaying());
    SettingPanel::isSFXEnabled = true;
    SettingPanel::onSoundChanged().Invoke(true);
    // Sound is on again here, so the silence checked next must come from the end of the move.
    SecondsUntil([&] { return !spider.isMoving(); }, 3.0f);
    EXPECT_FALSE(scuttle->isPlaying());
}

TEST_F(CreatureTest, CreaturesIgnoreTheShieldAndAScorpionStingsOnceInItsCooldown) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    auto& scorpion = SpawnAs<Scorpion>("Scorpion", {0.0f, 0.0f});
    // Keeps the scorpion at x = 0, with the hero 0.8 away, so the timing does not depend on a
    // patrol.
    scorpion.canMove = false;
    PlayerController& hero = SpawnHero(0, {0.8f, 0.0f});
    hero.isShield = true;
    EXPECT_GT(SecondsUntil([&] { return hero.isDead; }, 1.0f), 0.0f);
    EXPECT_EQ(DeathEvents(), 1);
    Seconds(0.5f);
    EXPECT_EQ(DeathEvents(), 1) << "still cooling down";
}

TEST_F(CreatureTest, AnOctopusShutByItsLeverIsSafeAndKillsAgainWhenOpened) {
    eng::GameObject& room = world->CreateObject("Room");
    MakeGround(-10.0f, 10.0f, 0.0f);
    OctopusTrap& trap = SpawnAs<OctopusTrap>("OctopusTrap", {3.0f, 0.0f}, &room);
    eng::GameObject& lever = world->CreateObject("Lever", &room);
    lever.tag = "Lever";
    // The trap runs its first frame before the lever acts on it. The test after this one covers
    // the other order, where the flag is set before that frame.
    Steps(1);
    trap.OnActivated(lever);
    EXPECT_FALSE(trap.isActive);
    PlayerController& hero = SpawnHero(0, {3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(hero.isDead) << "a shut mouth is safe";
    // The hero is moved 6 units away before the trap opens, so the death below comes from entering
    // an open trap.
    hero.GetRB()->SetPosition({-3.0f, 0.0f});
    Steps(5);
    trap.OnActivated(lever);
    EXPECT_TRUE(trap.isActive);
    hero.GetRB()->SetPosition({3.0f, 0.0f});
    Seconds(0.3f);
    EXPECT_TRUE(hero.isDead) << "open again, it eats";
}

TEST_F(CreatureTest, AnOctopusPlacedShutNeverKills) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    OctopusTrap& trap = SpawnAs<OctopusTrap>("OctopusTrap", {3.0f, 0.0f});
    // As a level sets it, before the trap's first frame.
    trap.isActive = false;
    PlayerController& hero = SpawnHero(0, {3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(hero.isDead);
}

TEST_F(CreatureTest, APlateTogglesAnOctopusOnEveryPressAndItsReleaseLeavesIt) {
    eng::GameObject& room = world->CreateObject("Room");
    MakeGround(-12.0f, 10.0f, 0.0f);
    OctopusTrap& trap = SpawnAs<OctopusTrap>("OctopusTrap", {3.0f, 0.0f}, &room);
    Spawn("LeverButton", {-4.0f, 0.0f}, &room);
    PlayerController& first = SpawnHero(0, {-1.0f, 0.0f});
    PlayerController& second = SpawnHero(1, {-9.0f, 0.0f});
    Settle(first);
    Settle(second);
    Steps(10);
    struct Step {
        const char* what;
        float firstX;
        float secondX;
        bool open;
    };
    // A hand-over counts as a release and a fresh press, so it toggles too.
    const Step steps[] = {{"first onto the plate", -4.3f, -9.0f, false},
                          {"first off", -1.0f, -9.0f, false},
                          {"first onto it again", -4.3f, -9.0f, true},
                          {"second joins", -4.3f, -3.7f, true},
                          {"first leaves the second on it", -1.0f, -3.7f, false},
                          {"second off", -1.0f, -9.0f, false}};
    // The trap starts open. The first press shuts it, the release leaves it, and the second press
    // opens it. A second hero joining a held plate changes nothing, the hand-over shuts it, and
    // the last release leaves it shut.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        first.GetRB()->SetPosition({step.firstX, 0.0f});
        second.GetRB()->SetPosition({step.secondX, 0.0f});
        Steps(10);
        EXPECT_EQ(trap.isActive, step.open);
    }
    // Position 3 is the trap itself, so this checks that the shut state really protects a hero and
    // is not just a flag.
    first.GetRB()->SetPosition({3.0f, 0.0f});
    Seconds(0.5f);
    EXPECT_FALSE(first.isDead) << "the plate left it shut";
}

TEST_F(CreatureTest, ASpiderThatHitsSomethingButAHeroStopsThereAndKeepsItsWay) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    MakeGround(-10.0f, 10.0f, 7.0f).SetPosition({0.0f, 7.5f});
    // A loose crate in mid-air, on a layer the spider's probes do not see.
    eng::GameObject& crate = world->CreateObject("Crate");
    crate.SetPosition({0.0f, 3.0f});
    eng::Rigidbody2D& body = *crate.AddComponent<eng::Rigidbody2D>();
    // Without gravity the crate stays at y = 3. Its box is 0.4 high, so its top is at 3.2, the
    // height used in the check below.
    body.SetGravityScale(0.0f);
    crate.AddComponent<eng::BoxCollider2D>()->SetSize({1.0f, 0.4f});
    Spider& spider = SpawnAs<Spider>("Spider", {0.0f, 6.2f});
    spider.isGrounded = false;  // starts at the top, so its first move is a drop
    SecondsUntil([&] { return spider.isMoving(); }, 3.0f);
    ASSERT_LT(SecondsUntil([&] { return !spider.isMoving(); }, 3.0f), 1.0f);
    const float stoppedAt = spider.gameObject().position().y;
    EXPECT_GT(stoppedAt, 3.2f) << "it stopped on the crate, well above the floor";
    EXPECT_FALSE(spider.isGrounded) << "a collision is not the floor";
    // Reads the position 0.1 s before the rest is due to end, while the spider must still be where
    // it stopped. The wait after it covers the remaining time.
    Seconds(Spider::kRestSeconds - 0.1f);
    EXPECT_NEAR(spider.gameObject().position().y, stoppedAt, 0.01f) << "it rests where it is";
    SecondsUntil([&] { return spider.isMoving(); }, 0.5f);
    EXPECT_FLOAT_EQ(spider.velocity().y, -Spider::kDropSpeed) << "the next move is a drop again";
}

}  // namespace
}  // namespace tovarra::test
