#pragma once

#include <functional>
#include <string>

#include "core/common/Singleton.h"
#include "economy/RewardFlight.h"
#include "economy/RewardPicturePool.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"

namespace eng {
class RectTransform;
}

namespace tovarra {

// Heart pictures flying to the heart counter. They step with the physics, so they stand
// still while the game is paused. Hearts won are stored before they fly (`FlyHearts`): the
// counter only holds them back from what it shows until the first picture lands, so ending
// the game mid-flight loses nothing.
class FlyEffect : public eng::Component, public Singleton<FlyEffect> {
    TOVARRA_COMPONENT(FlyEffect)
public:
    using ScreenPoint = RewardFlight::ScreenPoint;

    static constexpr int kHeartGroup = 2;
    // The heart offer, pickups and gifts show this many pictures.
    static constexpr int kGiftPictures = 3;
    // Game seconds between two pictures of a run.
    static constexpr float kSpacingMinSeconds = 0.1f;
    static constexpr float kSpacingMaxSeconds = 0.2f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // A run of `count` pictures of `group` from `from` to `to`; `callback` (may be empty) runs
    // when the first one arrives. Two runs at once share the pictures.
    void SetUp(int group, ScreenPoint from, ScreenPoint to, std::function<void()> callback,
               int count);
    // Adds `amount` hearts now and flies `count` pictures to `to` (the heart counter when
    // empty), which shows them once the first picture lands.
    void FlyHearts(int amount, ScreenPoint from, int count = kGiftPictures, ScreenPoint to = {});
    // Flies `count` pictures for `stored` hearts someone else has added already, holding them
    // back from the counter until the first picture lands; `arrived` then runs once.
    void FlyStoredHearts(int stored, ScreenPoint from, int count, ScreenPoint to = {},
                         std::function<void()> arrived = {});
    // A screen point following a level object through the main camera; empty once it is gone.
    static ScreenPoint OfWorldPoint(eng::Vec2 world);
    // A screen point following a HUD element; empty once it is gone.
    static ScreenPoint OfElement(eng::RectTransform& element);

    // Hearts stored but not yet landed on the counter.
    static int HeldBackHearts();
    // What the heart counter shows: the stored hearts less those still in flight.
    static int ShownHearts();
    // Raised with the hearts a landing picture hands to the counter, and with 0 when a flight
    // starts holding hearts back.
    static eng::Event<int>& onHeartsLanded();

    std::size_t FlyingCount() const { return pool_.FlyingCount(); }

    // The pictures' parent; the effect's own object when left empty.
    eng::Handle<eng::GameObject> holder;
    std::string heartSprite = "sprites/ui/icon_heart.svg";
    eng::Vec2 pictureSize{84.0f, 84.0f};

private:
    struct Run {
        ScreenPoint from;
        ScreenPoint to;
        std::function<void()> callback;
        int count = 0;
        int emitted = 0;
        float untilNext = 0.0f;
    };

    void EmitDue(float deltaSeconds);
    void Land(int hearts);

    RewardPicturePool pool_;
    std::vector<Run> runs_;
    eng::Random random_{0xF1E5};
    int heldBack_ = 0;
};

}  // namespace tovarra
