// Heroes riding switch-driven platforms: their feet have no friction, so a sliding platform must
// hand its speed over, while a lift simply pushes them up.
#include "engine/GameObject.h"

#include <nlohmann/json.hpp>
#include "engine/SceneIO.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/HeroFixture.h"
#include "hero/PlayerController.h"
#include "level/MoveablePlatform.h"

namespace tovarra::test {
namespace {

// Stands a hero on a platform at (0, 2), activates the platform with a plate and compares the
// hero's position with the body's after the trip. A side-way platform needs its active carrier
// object to take the hero along; an upright one keeps the carrier inactive and lifts by contact
// alone. In both tests the hero settles before the activation, so its landing is not mixed up with
// the ride.
constexpr eng::Vec2 kPlatformAt{0.0f, 2.0f};

class PlatformRideTest : public HeroFixture {
protected:
    MoveablePlatform& PlacePlatform(eng::Vec2 travel, bool sideWay) {
        eng::Json node = {{"name", "Platform"},
                          {"prefab", "MoveablePlatform"},
                          {"position", {kPlatformAt.x, kPlatformAt.y}},
                          {"active", true},
                          {"overrides",
                           {{"MoveablePlatform.travel", {travel.x, travel.y}},
                            {"MoveablePlatform.isSideWay", sideWay}}}};
        eng::GameObject* object = eng::SceneIO::ReadTree(*world, node, nullptr, "test level");
        if (object == nullptr || object->GetComponent<MoveablePlatform>() == nullptr) {
            throw std::runtime_error("the platform prefab did not load");
        }
        // One step passes before the platform is handed out, so the tests read the carrier's state
        // after an update.
        Steps(1);
        return *object->GetComponent<MoveablePlatform>();
    }
    // The hero's feet on the platform's top face.
    static eng::Vec2 OnTop(const MoveablePlatform& platform) {
        // The body's position is its centre, so half the height is added. A platform 0.4 high at y
        // = 2 has its top at 2.2.
        return platform.platformRB->position() + eng::Vec2{0.0f, platform.size.y * 0.5f};
    }
    // Creates a new object on each call. A test that also wants to release the platform has to
    // keep the first reference, because a second call gives a different holder.
    eng::GameObject& plate() { return world->CreateObject("Plate"); }
};

TEST_F(PlatformRideTest, AHeroStandingOnASliderIsCarriedAcross) {
    MoveablePlatform& slider = PlacePlatform({6.0f, 0.0f}, true);
    ASSERT_TRUE(slider.carrier);
    EXPECT_TRUE(slider.carrier->activeSelf());
    PlayerController& hero = SpawnHero(0, OnTop(slider));
    Settle(hero);
    slider.OnActivated(plate());
    Seconds(3.0f);
    const float platformX = slider.platformRB->position().x;
    EXPECT_NEAR(platformX, kPlatformAt.x + 6.0f, 0.1f) << "the slider arrived";
    // The slider has gone 6 units, so a hero that merely stood on it without being carried would
    // be about 6 units behind.
    EXPECT_NEAR(hero.GetPos().x, platformX, 1.0f) << "the hero stayed aboard";
    EXPECT_GT(hero.GetPos().y, kPlatformAt.y) << "and did not fall off";
}

TEST_F(PlatformRideTest, ALiftPushesAHeroUpWithoutACarrier) {
    MoveablePlatform& lift = PlacePlatform({0.0f, 3.0f}, false);
    ASSERT_TRUE(lift.carrier);
    EXPECT_FALSE(lift.carrier->activeSelf()) << "a carrier would fling heroes off a lift";
    PlayerController& hero = SpawnHero(0, OnTop(lift));
    Settle(hero);
    // Taken after settling, so the rise can be compared directly with the 3 units of travel.
    const float startY = hero.GetPos().y;
    lift.OnActivated(plate());
    Seconds(3.5f);
    EXPECT_NEAR(hero.GetPos().y - startY, 3.0f, 0.1f);
    EXPECT_NEAR(hero.GetPos().x, kPlatformAt.x, 0.2f) << "the hero was not pushed sideways";
}

}  // namespace
}  // namespace tovarra::test
