/*
 * Sends a run of pictures from a starting point to a counter. SetUp fixes the number, the spacing
 * and both ends; Update moves the pictures in flight, waits out the delay and then calls Emit,
 * which starts a pooled picture on its flight, and a landing comes back through Arrive for the
 * sound. Both ends are functions asked again during the flight, so a moving counter is followed.
 */
#include "economy/RewardEffect.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RewardEffect);

void RewardEffect::Reflect(eng::Archive& archive) {
    archive.Field("holderCoin", holderCoin);
    archive.Field("sprites", sprites);
    archive.Field("pictureSize", pictureSize);
    archive.Field("coinSFX", coinSFX);
    archive.Field("fixedTargets", fixedTargets);
}

void RewardEffect::Awake() {
    ClaimInstance(*this);
    pool_.SetHolder(holderCoin ? holderCoin : eng::Handle<eng::GameObject>(&gameObject()));
}

std::array<eng::Handle<eng::RectTransform>, RewardEffect::kTargetCount>& RewardEffect::Targets() {
    // Shared by the whole class, so a counter can register whether or not an effect exists yet.
    static std::array<eng::Handle<eng::RectTransform>, kTargetCount> targets;
    return targets;
}

void RewardEffect::RegisterTarget(int index, eng::Handle<eng::RectTransform> target) {
    if (index < 0 || index >= kTargetCount) {
        eng::Log::Warn("RewardEffect: no destination {} to register", index);
        return;
    }
    Targets()[static_cast<std::size_t>(index)] = target;
}

eng::Vec2 RewardEffect::FixedPlace(int index) {
    const RewardEffect* effect = Instance();
    // Used when there is no effect or its list is too short. On a 1000 by 500 screen this share
    // gives the point (830, 475).
    eng::Vec2 share{0.83f, 0.95f};
    if (effect != nullptr && index >= 0 &&
        static_cast<std::size_t>(index) < effect->fixedTargets.size()) {
        share = effect->fixedTargets[static_cast<std::size_t>(index)];
    } else if (index == kHeartCounter) {
        share = {0.60f, 0.95f};
    }
    const eng::Vec2 screen = eng::Canvas::ScreenPixels();
    return {screen.x * share.x, screen.y * share.y};
}

RewardEffect::ScreenPoint RewardEffect::Target(int index) {
    // The handle is copied here, so a counter that registers later is not picked up by this run.
    // Whether it is alive and active is checked at each call, and a hidden counter gives way to
    // the fixed place.
    eng::Handle<eng::RectTransform> registered;
    if (index >= 0 && index < kTargetCount) {
        registered = Targets()[static_cast<std::size_t>(index)];
    }
    return [registered, index]() -> std::optional<eng::Vec2> {
        if (const eng::RectTransform* counter = registered.Get();
            counter != nullptr && counter->gameObject().activeInHierarchy()) {
            return counter->ScreenPosition();
        }
        return FixedPlace(index);
    };
}

void RewardEffect::SetUp(int amount, eng::RectTransform& from, bool quick, int target, float delay,
                         int sprite) {
    // The starting element may be destroyed during the delay; the handle then yields no point
    // instead of a dangling reference.
    eng::Handle<eng::RectTransform> start = &from;
    SetUp(
        amount,
        [start]() -> std::optional<eng::Vec2> {
            const eng::RectTransform* alive = start.Get();
            return alive != nullptr ? std::optional(alive->ScreenPosition()) : std::nullopt;
        },
        quick, target, delay, sprite);
}

void RewardEffect::SetUp(int amount, ScreenPoint from, bool quick, int target, float delay,
                         int sprite) {
    if (isActive_) {
        return;
    }
    // Returning here leaves pictures in flight alone and keeps count_ above zero for the division
    // below.
    if (amount <= 0) {
        return;
    }
    isActive_ = true;
    pool_.StopAll();
    count_ = std::min(kMaxPictures, amount);
    emitted_ = 0;
    sprite_ = sprite;
    from_ = std::move(from);
    to_ = Target(target);
    delay_ = std::max(0.0f, delay);
    // A quick run of 15 is cut to 10 pictures, one every 0.03 seconds.
    spacing_ = (quick ? kQuickSpreadSeconds : kSpreadSeconds) / static_cast<float>(count_);
    untilNext_ = 0.0f;
    const eng::Vec2 start = from_ ? from_().value_or(eng::Vec2{}) : eng::Vec2{};
    const eng::Vec2 end = to_().value_or(eng::Vec2{});
    eng::Log::Info("COIN: ({}, {}) ({}, {})", start.x, start.y, end.x, end.y);
}

void RewardEffect::Update() {
    const float real = time().unscaledDeltaTime;
    // Runs before the isActive_ check, because pictures still fly after the last one has been
    // emitted.
    pool_.Step(real);
    if (!isActive_) {
        return;
    }
    if (delay_ > 0.0f) {
        delay_ -= real;
        return;
    }
    untilNext_ -= real;
    // Time left over is carried along, so a slow frame catches up: at 0.03 spacing, a first frame
    // of 0.1 seconds emits four pictures. Emit clears isActive_ at the last one, which stops the
    // loop.
    while (isActive_ && untilNext_ <= 0.0f) {
        Emit();
        untilNext_ += spacing_;
    }
}

void RewardEffect::Emit() {
    const std::size_t index = static_cast<std::size_t>(emitted_);
    // An index outside the list is clamped: with two sprites, 5 takes the second and -1 the first.
    const std::string& picture =
        sprites.empty()
            ? std::string{}
            : sprites[std::min(static_cast<std::size_t>(std::max(sprite_, 0)), sprites.size() - 1)];
    const int shown = sprite_;
    pool_.Take(world(), index, picture, pictureSize)
        .Start(RewardFlight::Style::Coin, from_, to_, random_, [this, shown] { Arrive(shown); });
    ++emitted_;
    if (emitted_ >= count_) {
        isActive_ = false;
    }
}

void RewardEffect::Arrive(int sprite) {
    // Other kinds of picture land silently.
    if (sprite != kCoinSprite) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(coinSFX), kCoinVolume);
    }
}

}  // namespace tovarra
