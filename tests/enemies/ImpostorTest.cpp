// Impostors: the patrol, the touch that kills, the sight lines and the trap that destroys them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/Bullet.h"
#include "enemies/EnemyFixture.h"
#include "enemies/Impostor_Gunner.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"
#include "level/ITrapVictim.h"
#include "services/AnalyticsManager.h"
#include "services/SettingPanel.h"

namespace tovarra::test {
namespace {

class ImpostorTest : public EnemyFixture {
protected:
    // Facing left, so its first walk goes right.
    Impostor_Gunner& MakeGuard(eng::Vec2 at, bool walks) {
        auto& guard = SpawnAs<Impostor_Gunner>("Impostor_Gunner", at);
        // A negative x scale means facing left.
        guard.gameObject().SetLocalScale({-1.0f, 1.0f});
        guard.canMove = walks;
        return guard;
    }
};

TEST_F(ImpostorTest, APatrolStandsASecondAtAWallOrALedgeAndWalksBack) {
    struct Case {
        std::string name;
        float groundRight;
        bool wall;
    };
    const Case cases[] = {{"a wall at x = 3", 10.0f, true}, {"a ledge at x = 3", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new world, but the framework sets up only once per test. The loop
        // closes the current world first and leaves the last one for the framework to tear down.
        TearDown();
        SetUp();
        MakeGround(-10.0f, c.groundRight, 0.0f);
        if (c.wall) {
            // The wall is 0.5 wide, so a centre at 3.25 puts its near face at 3, the same x as the
            // ledge in the other case.
            MakeWall(3.25f, 0.0f, 2.0f);
        }
        Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, true);
        Seconds(1.1f);
        EXPECT_FLOAT_EQ(guard.walkVelocity(), Impostor::kWalkSpeed) << "walks right first";
        // SecondsUntil gives 0 if the guard already stands and -1 if it never stops, so a result
        // above 0 rules out both.
        const float stopAfter = SecondsUntil([&] { return guard.walkVelocity() == 0.0f; }, 5.0f);
        ASSERT_GT(stopAfter, 0.0f) << "never stopped";
        const float stoppedAt = guard.GetPos().x;
        EXPECT_GT(stoppedAt, 2.0f);
        EXPECT_LT(stoppedAt, 3.0f) << "stops before the wall or the edge";
        // The checks at 0.9 and 1.2 seconds after the stop close in on the one-second stand from
        // both sides.
        Seconds(0.9f);
        EXPECT_FLOAT_EQ(guard.walkVelocity(), 0.0f) << "still standing";
        EXPECT_NEAR(guard.GetPos().x, stoppedAt, 0.05f);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(guard.walkVelocity(), -Impostor::kWalkSpeed) << "walks back";
        EXPECT_LT(guard.gameObject().localScale().x, 0.0f) << "and faces the way it walks";
    }
}

TEST_F(ImpostorTest, ATouchKillsAfterTheStrikeDelayAndSparesAShieldedHero) {
    for (const bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "unshielded");
        TearDown();
        SetUp();
        MakeGround(-10.0f, 10.0f, 0.0f);
        Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
        // Without sight the guard cannot shoot, so a death here can only come from the touch.
        guard.range = 0.0f;  // only the touch
        PlayerController& hero = SpawnHero(0, {-3.0f, 0.0f});
        hero.isShield = shielded;
        Settle(hero);
        // Walk the hero into the guard.
        hero.GetRB()->SetPosition({-0.55f, 0.0f});
        hero.GetRB()->SetVelocity({3.0f, 0.0f});
        // For the shielded hero the full second must run out, which SecondsUntil reports as -1.
        // For the other, the time includes the short way to the guard, hence the wider margin
        // above the strike delay than below it.
        const float touched = SecondsUntil([&] { return hero.isDead; }, 1.0f);
        if (shielded) {
            EXPECT_LT(touched, 0.0f) << "a shielded hero is spared";
            EXPECT_EQ(DeathEvents(), 0);
        } else {
            EXPECT_GE(touched, Impostor::kStrikeDelaySeconds - 0.02f);
            EXPECT_LE(touched, Impostor::kStrikeDelaySeconds + 0.1f);
            // DeathEvents counts names that start with DIE_, so 1 also means that the death was
            // not reported twice.
            EXPECT_EQ(DeathEvents(), 1);
            EXPECT_TRUE(AnalyticsManager::WasSent("DIE_004_Impostor_Gunner"));
        }
    }
}

TEST_F(ImpostorTest, AHeroInsideTheSightRangeIsShotAndOneJustOutsideIsNot) {
    struct Case {
        float gap;  // from the sight origin to the near edge of the hero's collider
        bool shot;
    };
    // The two gaps lie 0.1 to either side of a sight range of 2.
    for (const Case c : {Case{1.9f, true}, Case{2.1f, false}}) {
        SCOPED_TRACE(c.gap);
        TearDown();
        SetUp();
        MakeGround(-10.0f, 10.0f, 0.0f);
        Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
        // Turns the guard to the right, away from the hero, so a negative scale later proves that
        // it turned by itself.
        guard.gameObject().SetLocalScale({1.0f, 1.0f});
        PlayerController& hero = SpawnHero(0, {-5.0f, 0.0f});
        Settle(hero);
        const float halfWidth = hero.GetComponent<eng::CapsuleCollider2D>()->size().x / 2.0f;
        // Sight is measured to the hero's edge, so half its width is added to the distance. With
        // the origin at 0, a half width of 0.25 and a gap of 1.9, the centre goes to -2.15 and the
        // near edge to -1.9.
        hero.GetRB()->SetPosition({guard.SightOrigin().x - c.gap - halfWidth, 0.0f});
        Steps(3);
        EXPECT_EQ(guard.gameObject().localScale().x < 0.0f, c.shot) << "turns to face the hero";
        EXPECT_EQ(!guard.canShootNow(), c.shot) << "the clip is spent";
        // Leaves the bullets time to arrive; the hero outside the range must still be alive after
        // it.
        Seconds(1.0f);
        EXPECT_EQ(hero.isDead, c.shot);
    }
}

TEST_F(ImpostorTest, ABurstTakesThreeShotsAndReloadsOnlyAfterEveryBulletLanded) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
    // Fired directly, with no hero in the scene, so only the burst and the reload are at work.
    guard.Shoot();
    int fired = 0;
    for (int step = 0; step < 30; ++step) {
        int inFlight = 0;
        for (const auto& arrow : guard.arrows) {
            inFlight += arrow->IsActive() ? 1 : 0;
        }
        // Keeps the highest number of bullets active at one step. It reaches 3 only if the third
        // is fired before the first has landed.
        fired = std::max(fired, inFlight);
        Steps(1);
    }
    EXPECT_EQ(fired, 3) << "all three were in the air together";
    EXPECT_FALSE(guard.canShootNow());
    // A result above 0 means the guard was not ready at the first look but became so within three
    // seconds. The loop after it then checks that no bullet is still active at that moment.
    const float reloaded = SecondsUntil([&] { return guard.canShootNow(); }, 3.0f);
    EXPECT_GT(reloaded, 0.0f) << "reloads once the bullets burst";
    for (const auto& arrow : guard.arrows) {
        EXPECT_FALSE(arrow->IsActive());
    }
}

TEST_F(ImpostorTest, ATrapKillsAnImpostorThatVanishesAfterItsAnimation) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, true);
    // Long enough for the guard to be walking, so the death has to interrupt a patrol.
    Seconds(1.5f);
    // As a laser trap does: from the collider tagged "Goblin" to the victim on its object.
    eng::GameObject& hit = guard.gameObject();
    ASSERT_TRUE(hit.CompareTag("Goblin"));
    ITrapVictim* victim = hit.GetComponentInParent<ITrapVictim>();
    ASSERT_NE(victim, nullptr);
    victim->Die("die");
    // The checks below must hold as if it had died once.
    victim->Die("die");  // a second beam on the same frame
    EXPECT_TRUE(guard.isDead());
    EXPECT_EQ(guard.anim->CurrentAnimationName(), "die");
    // The object is looked at 0.9 and 1.1 seconds after the death, on both sides of the second it
    // stays.
    Seconds(0.9f);
    EXPECT_TRUE(hit.activeSelf()) << "still playing its death";
    Seconds(0.2f);
    EXPECT_FALSE(hit.activeSelf()) << "gone after a second";
}

TEST_F(ImpostorTest, ADeadImpostorNoLongerKillsByTouch) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
    guard.range = 0.0f;
    guard.Die("die");
    PlayerController& hero = SpawnHero(0, {-0.6f, 0.0f});
    hero.GetRB()->SetVelocity({3.0f, 0.0f});
    // Half a second is less than the second a dead impostor's object stays active, so the hero is
    // not spared merely because the guard has gone.
    Seconds(0.5f);
    EXPECT_FALSE(hero.isDead);
}

TEST_F(ImpostorTest, ItsLoopingSourceIsSilentAndPausedWhileEffectsAreOff) {
    MakeGround(-10.0f, 10.0f, 0.0f);
    Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
    eng::AudioSource& source = *guard.GetComponent<eng::AudioSource>();
    source.SetClip(eng::AudioClip::Load("spider_scuttle"));
    source.SetLoop(true);
    source.Play();
    Steps(2);
    ASSERT_TRUE(source.isPlaying());
    struct Switch {
        bool effectsOn;
        bool playing;
        float volume;
    };
    // Off, on and off again, so the source must resume after a pause and pause a second time.
    const Switch switches[] = {{false, false, 0.0f}, {true, true, 1.0f}, {false, false, 0.0f}};
    for (const Switch& change : switches) {
        SCOPED_TRACE(change.effectsOn ? "effects on" : "effects off");
        SettingPanel::isSFXEnabled = change.effectsOn;
        // Setting the flag tells nobody, so the event is raised by hand for the impostor that
        // already exists.
        SettingPanel::onSoundChanged().Invoke(change.effectsOn);
        Seconds(0.5f);
        EXPECT_EQ(source.isPlaying(), change.playing);
        EXPECT_EQ(source.isPaused(), !change.playing);
        EXPECT_FLOAT_EQ(source.volume(), change.volume);
    }
    // The flag is static and would keep later tests silent. The only ASSERT in this test stands
    // before the first change, so a failed check does not skip this line.
    SettingPanel::isSFXEnabled = true;
}

TEST_F(ImpostorTest, OneMadeWhileEffectsAreOffStartsSilent) {
    // Switched off before the guard is made and with no event raised, so the guard has to read the
    // flag itself.
    SettingPanel::isSFXEnabled = false;
    MakeGround(-10.0f, 10.0f, 0.0f);
    Impostor_Gunner& guard = MakeGuard({0.0f, 0.0f}, false);
    Steps(1);
    EXPECT_FLOAT_EQ(guard.GetComponent<eng::AudioSource>()->volume(), 0.0f);
    SettingPanel::isSFXEnabled = true;
}

}  // namespace
}  // namespace tovarra::test
