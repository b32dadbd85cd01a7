/*
 * Flies heart pictures to the counter and keeps the shown number behind the stored one until they
 * land. FlyHearts stores the hearts and passes what was really added to FlyStoredHearts, which
 * raises heldBack_ and queues a run through SetUp. FixedUpdate sends out the pictures that are due
 * and moves those in flight. The first picture of a run carries the callback that reaches Land,
 * which lowers heldBack_ and tells the counter.
 */
#include "economy/FlyEffect.h"

#include <algorithm>

#include "economy/HeartManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "level/Heart.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FlyEffect);

void FlyEffect::Reflect(eng::Archive& archive) {
    archive.Field("holder", holder);
    archive.Field("heartSprite", heartSprite);
    archive.Field("pictureSize", pictureSize);
}

void FlyEffect::Awake() {
    ClaimInstance(*this);
    pool_.SetHolder(holder ? holder : eng::Handle<eng::GameObject>(&gameObject()));
    // Only the instance in charge installs the flight, so a second copy cannot redirect the
    // level's hearts to itself.
    if (Instance() == this) {
        eng::Handle<FlyEffect> self = this;
        Heart::flight().fly = [self](eng::Vec2 from, int stored, int pictures,
                                     std::function<void()> arrived) {
            if (FlyEffect* effect = self.Get()) {
                effect->FlyStoredHearts(stored, OfWorldPoint(from), pictures, {},
                                        std::move(arrived));
            } else if (arrived) {
                // With no effect left to fly them, the caller is still told of the arrival, so it
                // does not wait for a landing that cannot come.
                arrived();
            }
        };
    }
}

void FlyEffect::OnDestroy() {
    // Hearts still in flight were stored long ago; the counter shows them all now.
    if (Instance() == this && heldBack_ > 0) {
        // Zeroed before the event, so a listener that reads ShownHearts during it already gets the
        // full count.
        const int landed = std::exchange(heldBack_, 0);
        onHeartsLanded().Invoke(landed);
    }
    if (Instance() == this) {
        Heart::flight().fly = nullptr;
    }
    ReleaseInstance(*this);
}

int FlyEffect::HeldBackHearts() {
    const FlyEffect* effect = Instance();
    return effect != nullptr ? effect->heldBack_ : 0;
}

int FlyEffect::ShownHearts() {
    // Hearts spent during a flight can bring the store below the held amount: 2 stored with 5 held
    // back shows 0, not -3.
    return std::max(0, HeartManager::currentHeart() - HeldBackHearts());
}

eng::Event<int>& FlyEffect::onHeartsLanded() {
    static eng::Event<int> landed;
    return landed;
}

void FlyEffect::SetUp(int group, ScreenPoint from, ScreenPoint to, std::function<void()> callback,
                      int count) {
    if (group != kHeartGroup) {
        // Keys fly with the HUD's own key slots.
        eng::Log::Warn("FlyEffect: no picture group {}", group);
        return;
    }
    // With no picture to land, the callback runs at once; otherwise hearts held back for this run
    // would stay hidden.
    if (count <= 0) {
        if (callback) {
            callback();
        }
        return;
    }
    runs_.push_back(Run{std::move(from), std::move(to), std::move(callback), count, 0, 0.0f});
}

void FlyEffect::FlyHearts(int amount, ScreenPoint from, int count, ScreenPoint to) {
    if (amount <= 0) {
        return;
    }
    const int before = HeartManager::currentHeart();
    HeartManager::AddHeart(amount);
    // What the store took (a full store takes less), so the counter never holds back more.
    const int stored = std::max(0, HeartManager::currentHeart() - before);
    FlyStoredHearts(stored, std::move(from), count, std::move(to));
}

void FlyEffect::FlyStoredHearts(int stored, ScreenPoint from, int count, ScreenPoint to,
                                std::function<void()> arrived) {
    stored = std::max(0, stored);
    // Raised before the event below, since listeners read the new total while handling it.
    heldBack_ += stored;
    // The counter heard of the hearts while they were not held back yet: it counts again.
    onHeartsLanded().Invoke(0);
    eng::Handle<FlyEffect> self = this;
    SetUp(
        kHeartGroup, std::move(from),
        to ? std::move(to) : RewardEffect::Target(RewardEffect::kHeartCounter),
        [self, stored, arrived = std::move(arrived)] {
            // Land comes before `arrived`, so the caller's code already sees these hearts on the
            // counter.
            if (FlyEffect* effect = self.Get()) {
                effect->Land(stored);
            }
            if (arrived) {
                arrived();
            }
        },
        count);
}

FlyEffect::ScreenPoint FlyEffect::OfWorldPoint(eng::Vec2 world) {
    eng::Handle<eng::Camera> camera = eng::Camera::main();
    // The world position is fixed, but it is projected anew at each call, so the point stays on
    // its place in the level while the camera moves.
    return [camera, world]() -> std::optional<eng::Vec2> {
        const eng::Camera* view = camera.Get();
        return view != nullptr ? std::optional(view->WorldToScreenPoint(world)) : std::nullopt;
    };
}

FlyEffect::ScreenPoint FlyEffect::OfElement(eng::RectTransform& element) {
    eng::Handle<eng::RectTransform> target = &element;
    return [target]() -> std::optional<eng::Vec2> {
        const eng::RectTransform* alive = target.Get();
        return alive != nullptr ? std::optional(alive->ScreenPosition()) : std::nullopt;
    };
}

void FlyEffect::Land(int hearts) {
    // Limited to what is still held, so heldBack_ cannot go below zero when hearts were already
    // released.
    const int landed = std::min(hearts, heldBack_);
    heldBack_ -= landed;
    onHeartsLanded().Invoke(landed);
}

void FlyEffect::FixedUpdate() {
    const float step = time().deltaTime();
    EmitDue(step);
    // The path speed runs on real time, as the pictures of the coins do.
    pool_.Step(time().unscaledDeltaTime);
}

void FlyEffect::EmitDue(float deltaSeconds) {
    for (Run& run : runs_) {
        run.untilNext -= deltaSeconds;
        // A new run starts at 0, so its first picture leaves on the first step. A long step can
        // send several: after 0.3 seconds, gaps of 0.1 to 0.2 may make more than one due.
        while (run.emitted < run.count && run.untilNext <= 0.0f) {
            // Skips pictures still flying for another run, growing the pool instead.
            std::size_t index = 0;
            while (index < pool_.size() &&
                   pool_.Take(world(), index, heartSprite, pictureSize).isFlying()) {
                ++index;
            }
            std::function<void()> arrival =
                run.emitted == 0 ? std::exchange(run.callback, {}) : std::function<void()>{};
            pool_.Take(world(), index, heartSprite, pictureSize)
                .Start(RewardFlight::Style::Heart, run.from, run.to, random_, std::move(arrival));
            ++run.emitted;
            // Added to the remainder rather than set, so lateness is carried over: -0.02 plus a
            // gap of 0.15 waits 0.13.
            run.untilNext += random_.Range(kSpacingMinSeconds, kSpacingMaxSeconds);
        }
    }
    // A run can go while its pictures are still flying, because they took their end points and the
    // callback with them.
    std::erase_if(runs_, [](const Run& run) { return run.emitted >= run.count; });
}

}  // namespace tovarra
