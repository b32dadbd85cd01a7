#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "hero/PlayerController.h"
#include "support/HeadlessShot.h"

namespace tovarra::test {
namespace {

// The marker above the selected hero, drawn by the real device: it must point down at the hero
// whichever way the hero faces and whatever it did last. The marker is a quarter-turned arrow
// under the hero's mirrored transform, the very case SDL's software copy once drew unturned.
class SelectionMarkerTest : public HeroFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    // The game's own framing on a phone, where the marker is a few dozen pixels tall.
    static constexpr float kViewSize = 4.444f;
    // Far enough from the origin that the quarter turn's rounding vanishes and the marker's
    // corners form an exact rectangle on screen, as they do in most of a level.
    static constexpr float kStartX = 12.0f;
    static constexpr eng::Vec2 kCameraOffsets[] = {
        {0.0f, 0.0f}, {1.3f, -1.7f}, {-2.1f, -2.4f}, {0.3f, -3.17f}, {0.0625f, -1.125f}};

    void SetUp() override {
        HeroFixture::SetUp();
        device_ = AddHeadlessView(*world, kWidth, kHeight, kViewSize);
        if (device_ == nullptr) {
            GTEST_SKIP() << "no SDL video for a headless surface";
        }
        MakeGround(-20.0f, 40.0f, 0.0f);
    }
    void TearDown() override {
        eng::Screen::ResetToReference();
        HeroFixture::TearDown();
    }

    static bool IsMarker(const Uint8* p) { return p[0] > 200 && p[1] > 180 && p[2] < 120; }

    // Marker pixels in rows [from, to).
    static int MarkerPixels(SDL_Surface& shot, int from, int to) {
        int count = 0;
        for (int y = from; y < to; ++y) {
            const auto* row = static_cast<const Uint8*>(shot.pixels) + y * shot.pitch;
            for (int x = 0; x < shot.w; ++x) {
                count += IsMarker(row + x * 4) ? 1 : 0;
            }
        }
        return count;
    }

    // A shot around the marker. A downward arrow ends in its tip at the bottom and starts with
    // the flat end of its shaft at the top; turned any other way, the top and bottom bands of
    // its extent hold as much of it as each other, or the other way round.
    void ExpectPointingDown(PlayerController& hero, const std::string& name) {
        ASSERT_TRUE(hero.indicatorObj);
        ASSERT_TRUE(hero.indicatorObj->activeInHierarchy()) << name;
        for (eng::Vec2 off : kCameraOffsets) {
            ExpectPointingDownSeenFrom(hero, name, off);
        }
    }

    void ExpectPointingDownSeenFrom(PlayerController& hero, const std::string& name,
                                    eng::Vec2 cameraOffset) {
        world->Find("Main Camera")->SetPosition(hero.indicatorObj->position() + cameraOffset);
        SurfacePtr shot = ShootFrame(*world, *device_, name + ".png", 1);
        ASSERT_NE(shot, nullptr);
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < shot->h; ++y) {
            if (MarkerPixels(*shot, y, y + 1) > 0) {
                top = top < 0 ? y : top;
                bottom = y + 1;
            }
        }
        ASSERT_GE(top, 0) << name << ": no marker drawn";
        const int band = (bottom - top) * 15 / 100;
        const int shaftEnd = MarkerPixels(*shot, top, top + band);
        const int tip = MarkerPixels(*shot, bottom - band, bottom);
        EXPECT_GT(shaftEnd, tip * 3 / 2) << name << ": the marker does not point down (top band "
                                         << shaftEnd << " px, bottom band " << tip << " px)";
    }

    eng::SdlRenderDevice* device_ = nullptr;
};

TEST_F(SelectionMarkerTest, PointsDownAtTheHeroFacingEitherWayAfterRunningAndJumping) {
    PlayerController& hero = SpawnHero(0, {kStartX, 0.0f});
    Settle(hero);
    hero.SetActiveIndicator(true);
    ExpectPointingDown(hero, "marker_at_rest");

    for (int step = 0; step < 10; ++step) {
        hero.OnMoveLeft();
        Steps(1);
    }
    hero.OnStop();
    ExpectPointingDown(hero, "marker_facing_left");

    hero.OnJump();
    Steps(15);
    ExpectPointingDown(hero, "marker_in_the_air_facing_left");

    for (int step = 0; step < 10; ++step) {
        hero.OnMoveRight();
        Steps(1);
    }
    hero.OnStop();
    Settle(hero);
    ExpectPointingDown(hero, "marker_facing_right_after_landing");
}

TEST_F(SelectionMarkerTest, PointsDownOnTheOtherHeroAfterASwitchBack) {
    PlayerController& first = SpawnHero(0, {kStartX - 1.0f, 0.0f});
    PlayerController& second = SpawnHero(1, {kStartX + 1.0f, 0.0f});
    Settle(first);
    Settle(second);
    first.SetActiveIndicator(true);
    for (int step = 0; step < 5; ++step) {
        first.OnMoveLeft();
        Steps(1);
    }
    first.OnStop();
    first.SetActiveIndicator(false);
    second.SetActiveIndicator(true);
    ExpectPointingDown(second, "marker_after_switch");
    second.SetActiveIndicator(false);
    first.SetActiveIndicator(true);
    ExpectPointingDown(first, "marker_after_switching_back");
}

}  // namespace
}  // namespace tovarra::test
