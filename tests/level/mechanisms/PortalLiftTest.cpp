// Portals and lifts: a hero standing still in one comes out of its partner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "../hazards/HazardFixture.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "level/Elevator.h"
#include "level/TeleportPortal.h"

namespace tovarra::test {
namespace {

// Links two portals or two lifts, stands a hero in one and runs the clock until it comes out of
// the other. The pair stands at x = -6 and x = 6 on one stretch of ground, so position alone tells
// which end a hero is at. Tests follow a crossing through IsSending on one side, IsReceiving on
// the other and whether the hero is shown. Portal tests also watch controls, which switch the keys
// off during a send; lift tests also watch the hero's layer and drawing order, which change for
// the ride and must be restored.
constexpr eng::Vec2 kLeftAt{-6.0f, 0.0f};
constexpr eng::Vec2 kRightAt{6.0f, 0.0f};

class PortalLiftTest : public HazardFixture {
public:
    void SetUp() override {
        HazardFixture::SetUp();
        MakeGround(-12.0f, 12.0f, 0.0f);
    }

    // Partners can be linked only once both exist, so the fields are set after placing. The step
    // comes last, so the first update already sees the finished pair.
    template <typename Linked>
    std::pair<Linked*, Linked*> PlacePair(const char* prefab, bool flipLeft = false,
                                          bool flipRight = false) {
        Linked* left = PlaceOne<Linked>(prefab, "Left", kLeftAt, flipLeft);
        Linked* right = PlaceOne<Linked>(prefab, "Right", kRightAt, flipRight);
        left->other = right;
        right->other = left;
        Steps(1);
        return {left, right};
    }

    template <typename Linked>
    Linked* PlaceOne(const char* prefab, const char* name, eng::Vec2 at, bool flip) {
        // Starts as an empty object because a default-made Json is null. The flip key names a
        // portal field, so it is written only on request and a lift is placed without it.
        eng::Json overrides = eng::Json::object();
        if (flip) {
            overrides["TeleportPortal.flipX"] = true;
        }
        eng::Json node = {{"name", name},
                          {"prefab", prefab},
                          {"position", {at.x, at.y}},
                          {"active", true},
                          {"overrides", overrides}};
        eng::GameObject* object = eng::SceneIO::ReadTree(*world, node, nullptr, "test level");
        if (object == nullptr || object->GetComponent<Linked>() == nullptr) {
            throw std::runtime_error(std::string("the prefab ") + prefab + " did not load");
        }
        return object->GetComponent<Linked>();
    }

    // Settling takes simulated time, during which the hero is already standing in the mechanism.
    // Exact waiting times therefore have to be measured from a later moment.
    PlayerController& HeroAt(int id, eng::Vec2 feet) {
        PlayerController& hero = SpawnHero(id, feet);
        Settle(hero);
        return hero;
    }
    // A hero is hidden by switching its whole object off, so activeSelf tells whether it is on
    // stage.
    static bool Shown(const PlayerController& hero) { return hero.gameObject().activeSelf(); }
    // Sets the body's position without running the clock; the mechanism can notice the change only
    // in the steps that follow.
    static void Move(PlayerController& hero, eng::Vec2 feet) { hero.GetRB()->SetPosition(feet); }
};

// --- Portals ------------------------------------------------------------------------------

TEST_F(PortalLiftTest, APortalSendsAHeroOnlyAfterItStoodStillLongEnough) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    PlayerController& hero = HeroAt(0, kLeftAt);
    Seconds(0.2f);
    Move(hero, kLeftAt + eng::Vec2{3.0f, 0.0f});  // walks on before 0.3 s
    Seconds(2.0f);
    // The partner is 12 units away, so a distance below 3.5 rules out a crossing.
    EXPECT_LT(eng::Vec2::Distance(hero.GetPos(), kLeftAt), 3.5f) << "it was not sent";
    Move(hero, kLeftAt);
    // The count is measured from this second entry. It must last at least kStillSeconds, and the
    // RunUntil below limits it to one second.
    const float back = Now();
    ASSERT_TRUE(RunUntil([&] { return left->IsSending(); }, 1.0f)) << "standing still sends it";
    EXPECT_GE(Now() - back, TeleportPortal::kStillSeconds);
    ASSERT_TRUE(RunUntil([&] { return !left->IsSending() && Shown(hero); }, 2.0f));
    EXPECT_LT(eng::Vec2::Distance(hero.GetPos(), kRightAt), 1.0f) << "it came out at the partner";
    EXPECT_EQ(hero.CurrentAnimation(), "jumpout");
}

TEST_F(PortalLiftTest, TheKeysDoNothingWhileAPortalSends) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return left->IsSending(); }, 1.0f));
    EXPECT_FALSE(controls->isActive);
    // Half a second in, the send is still under way. Checking again here catches keys that were
    // blocked only for the first moment.
    Seconds(0.5f);
    EXPECT_FALSE(controls->isActive) << "still jumping in";
    ASSERT_TRUE(RunUntil([&] { return !left->IsSending(); }, 1.0f));
    EXPECT_TRUE(controls->isActive);
}

TEST_F(PortalLiftTest, APortalGoneMidSendGivesTheKeysBack) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return left->IsSending(); }, 1.0f));
    ASSERT_FALSE(controls->isActive);
    // No step runs between this call and the check, so the keys have to come back while the portal
    // is being switched off and not in a later update.
    left->gameObject().SetActive(false);
    EXPECT_TRUE(controls->isActive) << "the keys would stay dead for the rest of the run";
    (void)right;
}

TEST_F(PortalLiftTest, AHeroThatDiesInAPortalIsNotSent) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    PlayerController& hero = HeroAt(0, kLeftAt);
    ASSERT_TRUE(hero.Die("die"));
    // Twice the 0.3 s of standing still that would send a living hero.
    Seconds(0.6f);
    EXPECT_FALSE(left->IsSending());
    EXPECT_FALSE(right->IsReceiving());
}

struct FacingCase {
    const char* name;
    bool flipLeft;
    bool flipRight;
    // Expected result: true when the hero comes out facing the other way.
    bool turnsAround;
};

class PortalFacingTest : public PortalLiftTest, public ::testing::WithParamInterface<FacingCase> {};

// A hero's facing is the sign of its x scale, so turning round makes 1 into -1. Two portals with
// the same flip turn the hero; with only one of them flipped it keeps its direction.
TEST_P(PortalFacingTest, PortalsFacingTheSameWayTurnTheHeroAround) {
    PlacePair<TeleportPortal>("TeleportPortal", GetParam().flipLeft, GetParam().flipRight);
    PlayerController& hero = HeroAt(0, kLeftAt);
    const float facingBefore = hero.gameObject().localScale().x;
    ASSERT_TRUE(RunUntil(
        [&] { return eng::Vec2::Distance(hero.GetPos(), kRightAt) < 1.0f && Shown(hero); }, 3.0f));
    const float facingAfter = hero.gameObject().localScale().x;
    // Compares two truth values, so the case without a turn is tested just as strictly: there the
    // scale must not be negated.
    EXPECT_EQ(facingAfter == -facingBefore, GetParam().turnsAround)
        << "before " << facingBefore << ", after " << facingAfter;
}

INSTANTIATE_TEST_SUITE_P(Facings, PortalFacingTest,
                         ::testing::Values(FacingCase{"BothRight", false, false, true},
                                           FacingCase{"BothLeft", true, true, true},
                                           FacingCase{"Opposite", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortalLiftTest, AnArrivingHeroMustStepOutAndInAgainToGoBack) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    PlayerController& hero = HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return right->IsReceiving(); }, 2.0f));
    // Ten times the 0.3 s that normally sends a hero, so standing on at the arrival point clearly
    // does not count as a new entry.
    Seconds(3.0f);
    EXPECT_LT(eng::Vec2::Distance(hero.GetPos(), kRightAt), 1.0f) << "it was sent straight back";
    EXPECT_FALSE(right->IsSending());
    Move(hero, kRightAt + eng::Vec2{3.0f, 0.0f});
    // The hero stays outside for a few steps so that its leaving can register before it returns.
    Steps(3);
    Move(hero, kRightAt);
    // The right portal stands at x = 6, so a negative x means the hero has reached the left one
    // again.
    ASSERT_TRUE(RunUntil([&] { return Shown(hero) && hero.GetPos().x < 0.0f; }, 3.0f))
        << "stepping out and in again sends it back";
}

// Calls Receive directly to start the cool-down without a whole crossing. The second hero then
// stands in the portal for one second: longer than the 0.3 s that would send it, shorter than the
// 1.2 s of cool-down.
TEST_F(PortalLiftTest, APortalIgnoresHeroesForAWhileAfterAnArrival) {
    TeleportPortal* left = nullptr;
    TeleportPortal* right = nullptr;
    std::tie(left, right) = PlacePair<TeleportPortal>("TeleportPortal");
    right->Receive(SpawnHero(1, kRightAt + eng::Vec2{0.0f, 5.0f}).gameObject());
    Steps(1);
    PlayerController& walker = SpawnHero(0, kRightAt + eng::Vec2{0.0f, 0.2f});
    Seconds(1.0f);
    EXPECT_FALSE(right->IsWaiting()) << "1.2 s of cool-down after the arrival";
    EXPECT_FALSE(right->IsSending());
    (void)walker;
}

// Each portal has to send one hero and receive the other in the same stretch of time. A clash
// between the two roles would leave a hero hidden, stuck in "jumpin" or at the wrong end, or leave
// the keys switched off.
TEST_F(PortalLiftTest, TwoHeroesCrossingPortalsAtOnceBothComeOut) {
    PlacePair<TeleportPortal>("TeleportPortal");
    PlayerController& first = SpawnHero(0, kLeftAt);
    PlayerController& second = SpawnHero(1, kRightAt);
    Seconds(3.0f);
    for (PlayerController* hero : {&first, &second}) {
        EXPECT_TRUE(Shown(*hero)) << hero->gameObject().name << " was left hidden";
        EXPECT_NE(hero->CurrentAnimation(), "jumpin") << hero->gameObject().name;
    }
    EXPECT_LT(eng::Vec2::Distance(first.GetPos(), kRightAt), 1.0f);
    EXPECT_LT(eng::Vec2::Distance(second.GetPos(), kLeftAt), 1.0f);
    EXPECT_TRUE(controls->isActive);
}

// --- Lifts --------------------------------------------------------------------------------

class LiftTest : public PortalLiftTest {
public:
    void SetUp() override {
        PortalLiftTest::SetUp();
        std::tie(left, right) = PlacePair<Elevator>("Elevator");
        // The tests report visibility by hand, because a lift lets an arriving hero out only once
        // it has been seen.
        left->OnVisible();
        right->OnVisible();
    }
    // Both layers are looked up by the names the lift itself uses, so the tests do not depend on
    // layer numbers.
    static int HeroLayer() { return eng::Layers::NameToLayer(Elevator::kHeroLayer); }
    static int RidingLayer() { return eng::Layers::NameToLayer(Elevator::kRidingLayer); }

    Elevator* left = nullptr;
    Elevator* right = nullptr;
};

// Checks the ride in order: doors open, hero moved to the riding layer and drawn at kInsideOrder,
// then shown at the partner with layer and order back to normal. After that both lifts must be
// free again.
TEST_F(LiftTest, AHeroStandingInAnOpenLiftRidesToItsPartner) {
    PlayerController& hero = HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return left->IsOpen(); }, 1.0f)) << "the doors open for it";
    ASSERT_TRUE(RunUntil([&] { return left->IsSending(); }, 1.0f));
    EXPECT_EQ(hero.gameObject().layer, RidingLayer());
    EXPECT_EQ(hero.GetOrder(), Elevator::kInsideOrder) << "drawn behind the doors";
    ASSERT_TRUE(RunUntil([&] { return Shown(hero) && right->IsOpen(); }, 4.0f));
    Steps(1);
    EXPECT_LT(eng::Vec2::Distance(hero.GetPos(), kRightAt), 1.0f);
    EXPECT_EQ(hero.gameObject().layer, HeroLayer());
    EXPECT_EQ(hero.GetOrder(), 0);
    // The partner closes one second after the hero is out, so two seconds leave time for the doors
    // to move.
    Seconds(2.0f);
    EXPECT_FALSE(right->IsOpen()) << "the partner closes a second after the hero is out";
    EXPECT_FALSE(left->IsUsing());
    EXPECT_FALSE(right->IsUsing());
}

TEST_F(LiftTest, APartnerOffScreenKeepsTheHeroHiddenUntilTheCameraShowsIt) {
    // Takes back the visibility that SetUp reported for the partner; the sending lift stays in
    // view.
    right->OnInvisible();
    PlayerController& hero = HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return right->IsReceiving(); }, 4.0f));
    Seconds(3.0f);
    EXPECT_FALSE(Shown(hero)) << "shown before the partner came into view";
    EXPECT_LT(eng::Vec2::Distance(hero.gameObject().position(), kRightAt), 1.0f)
        << "waiting at the partner, where the camera will follow";
    right->OnVisible();
    Seconds(0.3f);
    EXPECT_FALSE(Shown(hero)) << "it steps out 0.4 s after the lift is seen";
    // The two waits lie on either side of the 0.4 s delay: still hidden at 0.3 s, shown at 0.5 s.
    Seconds(0.2f);
    EXPECT_TRUE(Shown(hero));
}

TEST_F(LiftTest, AHeroWalkingOutBeforeTheRideClosesTheDoorsAgain) {
    PlayerController& hero = HeroAt(0, kLeftAt);
    hero.GetRB()->SetVelocity({0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return left->HasHero(); }, 0.5f));
    // The lift has taken notice of the hero, and two more steps let it begin before the hero is
    // moved away, still ahead of the ride.
    Steps(2);
    Move(hero, kLeftAt + eng::Vec2{4.0f, 0.0f});
    Seconds(2.0f);
    EXPECT_FALSE(left->HasHero());
    EXPECT_FALSE(left->IsOpen());
    // A door's local x is its distance from the shut position, so zero means fully closed.
    EXPECT_NEAR(left->doorLeft->localPosition().x, 0.0f, 1e-4f) << "the doors are shut";
    EXPECT_TRUE(Shown(hero));
}

// Enters the partner twice after arriving. The first entry falls within the one-second cool-down
// and must be ignored; the second comes after about 1.5 s and must be taken.
TEST_F(LiftTest, ALiftIgnoresHeroesForASecondAfterAnArrival) {
    PlayerController& rider = HeroAt(0, kLeftAt);
    ASSERT_TRUE(RunUntil([&] { return Shown(rider) && right->IsOpen(); }, 4.0f));
    Move(rider, kRightAt + eng::Vec2{4.0f, 0.0f});
    Steps(2);
    Move(rider, kRightAt);
    Seconds(0.5f);
    EXPECT_FALSE(right->HasHero()) << "back within the cool-down";
    // The hero waits outside while the cool-down runs out, so what is tested next is a new entry
    // and not a hero who simply stayed.
    Move(rider, kRightAt + eng::Vec2{4.0f, 0.0f});
    Seconds(1.0f);
    Move(rider, kRightAt);
    Seconds(0.3f);
    EXPECT_TRUE(right->HasHero()) << "after the cool-down the lift takes the hero";
}

// Each lift sends one hero and receives the other. Layer and drawing order are checked for both,
// because a ride changes them on the hero itself and a mix-up would leave one of them altered.
TEST_F(LiftTest, TwoHeroesRidingAtOnceBothArriveOnTheirOwnLayer) {
    PlayerController& first = SpawnHero(0, kLeftAt);
    PlayerController& second = SpawnHero(1, kRightAt);
    Seconds(6.0f);
    for (PlayerController* hero : {&first, &second}) {
        EXPECT_TRUE(Shown(*hero)) << hero->gameObject().name << " was left hidden";
        EXPECT_EQ(hero->gameObject().layer, HeroLayer()) << hero->gameObject().name;
        EXPECT_EQ(hero->GetOrder(), 0) << hero->gameObject().name;
    }
    EXPECT_LT(eng::Vec2::Distance(first.GetPos(), kRightAt), 1.0f);
    EXPECT_LT(eng::Vec2::Distance(second.GetPos(), kLeftAt), 1.0f);
    EXPECT_FALSE(left->IsUsing());
    EXPECT_FALSE(right->IsUsing());
}

TEST_F(PortalLiftTest, InTheFirstLevelEveryLiftShutsAndReopensItsDoorsOnce) {
    // Set before the lift is placed, so the lift finds itself in the first level from its very
    // first update.
    run->currentLevel = Elevator::kFirstLevel;
    Elevator* lift = PlaceOne<Elevator>("Elevator", "Lift", kLeftAt, false);
    // The doors are put in an open position by hand, one unit to each side, so that the shutting
    // has a visible distance to cover.
    lift->doorLeft->SetLocalPosition({-1.0f, 0.0f});
    lift->doorRight->SetLocalPosition({1.0f, 0.0f});
    Seconds(0.8f);
    EXPECT_NEAR(lift->doorLeft->localPosition().x, 0.0f, 1e-4f) << "shut first";
    // The two waits add up to 2.3 s. No hero is near and no partner is linked, so the doors can
    // only have reopened on their own.
    Seconds(1.5f);
    EXPECT_TRUE(lift->IsOpen()) << "then open again";
}

}  // namespace
}  // namespace tovarra::test
