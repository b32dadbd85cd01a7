/*
 * Carries one picture through its phases: it grows at the start, flies along a curve, plays its
 * arrival and goes idle. Start draws the random shape of the flight, Step advances the current
 * phase and Stop hides the picture. The flight itself is timed by the seconds passed in, while
 * growth and arrival move by a fixed step per call.
 */
#include "economy/RewardFlight.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

eng::RectTransform* RewardFlight::picture() const {
    return picture_.Get();
}

eng::Image* RewardFlight::image() const {
    return image_.Get();
}

void RewardFlight::Start(Style style, ScreenPoint from, ScreenPoint to, eng::Random& random,
                         std::function<void()> onArrived) {
    style_ = style;
    from_ = std::move(from);
    to_ = std::move(to);
    onArrived_ = std::move(onArrived);
    // Both ends are read once here, so an end already gone still has a place.
    lastFrom_ = from_ ? from_().value_or(eng::Vec2{}) : eng::Vec2{};
    lastTo_ = to_ ? to_().value_or(lastFrom_) : lastFrom_;
    const bool isCoin = style_ == Style::Coin;
    // Coins vary by where they pop up around the start; hearts start on the point and vary by how
    // their curve bends.
    scatter_ = isCoin ? random.InsideUnitCircle() * kCoinScatterPixels : eng::Vec2{};
    swing_ = isCoin ? eng::Vec2{} : random.InsideUnitCircle() * kHeartSwingPixels;
    controlXShare_ = random.Value();
    controlYShare_ = random.Value();
    speed_ = isCoin ? random.Range(kCoinSpeedMin, kCoinSpeedMax)
                    : random.Range(kHeartSpeedMin, kHeartSpeedMax);
    timer_ = 0.0f;
    alpha_ = 1.0f;
    phase_ = Phase::Grow;
    if (eng::RectTransform* shown = picture_.Get()) {
        shown->gameObject().SetActive(true);
    }
    SetAlpha(1.0f);
    SetScale(0.0f);
    origin_ = lastFrom_ + scatter_;
    Place(origin_);
}

void RewardFlight::Step(float deltaSeconds) {
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::Grow:
            StepGrow(style_ == Style::Coin ? kCoinGrowStep : kHeartGrowStep);
            return;
        case Phase::Fly:
            StepFly(deltaSeconds);
            return;
        case Phase::Arrive:
            StepArrive();
            return;
    }
}

void RewardFlight::StepGrow(float step) {
    // A heart waits on its start while it grows; a coin stays where it popped up.
    origin_ = Resolve(from_, lastFrom_) + scatter_;
    Place(origin_);
    SetScale(std::min(1.0f, scale_ + step));
    if (scale_ < 1.0f) {
        return;
    }
    const eng::Vec2 target = Resolve(to_, lastTo_);
    // The curve's control point is set once, as flying begins, while the target is still read at
    // each step. An x share of 0.5 between 100 and 300 puts it at 200, before the swing.
    control_ = {eng::Lerp(origin_.x, target.x, controlXShare_) + swing_.x,
                eng::Lerp(origin_.y, target.y - kControlDropPixels, controlYShare_) + swing_.y};
    phase_ = Phase::Fly;
}

void RewardFlight::StepFly(float deltaSeconds) {
    // timer_ is progress from 0 to 1, not seconds, and the speed grows by one per second. From
    // speed 1, two steps of 0.1 seconds bring it to 0.1 and then 0.21.
    timer_ += deltaSeconds * speed_;
    speed_ += deltaSeconds;
    // Checked before placing, since a value above 1 would carry the picture past the target.
    if (timer_ >= 1.0f) {
        Land();
        return;
    }
    const eng::Vec2 target = Resolve(to_, lastTo_);
    const float rest = 1.0f - timer_;
    // A quadratic Bezier curve: halfway, the place is a quarter origin, half control point and a
    // quarter target.
    Place(origin_ * (rest * rest) + control_ * (2.0f * rest * timer_) + target * (timer_ * timer_));
}

void RewardFlight::Land() {
    Place(Resolve(to_, lastTo_));
    // Set before the callback runs, because a flight started there sets its own phase, which this
    // would overwrite.
    phase_ = Phase::Arrive;
    // Taken first: the callback may start another flight on this picture.
    if (std::function<void()> arrived = std::exchange(onArrived_, {})) {
        arrived();
    }
}

void RewardFlight::StepArrive() {
    Place(Resolve(to_, lastTo_));
    if (style_ == Style::Coin) {
        SetScale(std::max(0.0f, scale_ - kCoinShrinkStep));
        if (scale_ <= 0.0f) {
            Stop();
        }
        return;
    }
    // With a share below 1 the scale nears kHeartBurstScale without reaching it, so kHeartBurstEnd
    // has to be the smaller of the two for the burst to finish.
    SetScale(scale_ + (kHeartBurstScale - scale_) * kHeartBurstStep);
    SetAlpha(eng::Lerp(alpha_, 0.0f, kHeartBurstStep));
    if (scale_ >= kHeartBurstEnd) {
        Stop();
    }
}

void RewardFlight::Stop() {
    phase_ = Phase::Idle;
    // A picture stopped before landing does not report an arrival.
    onArrived_ = {};
    if (eng::RectTransform* shown = picture_.Get()) {
        shown->gameObject().SetActive(false);
    }
}

void RewardFlight::Place(eng::Vec2 screenPoint) {
    eng::RectTransform* shown = picture_.Get();
    if (shown == nullptr) {
        return;
    }
    // The picture moves in its parent's layout space: shift it by how far its pivot is off.
    const std::optional<eng::Vec2> there = shown->ScreenToLayout(screenPoint);
    // If the pivot is at x 40 and the point at 100, the picture shifts by 60. When either
    // conversion gives nothing, it stays where it is.
    const std::optional<eng::Vec2> here = shown->ScreenToLayout(shown->ScreenPosition());
    if (there && here) {
        shown->anchoredPosition += *there - *here;
    }
}

void RewardFlight::SetScale(float scale) {
    // Kept even when the picture is gone, so the phases that test scale_ still come to an end.
    scale_ = scale;
    if (eng::RectTransform* shown = picture_.Get()) {
        shown->gameObject().SetLocalScale({scale, scale});
    }
}

void RewardFlight::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (eng::Image* shown = image_.Get()) {
        shown->color.a = alpha;
    }
}

eng::Vec2 RewardFlight::Resolve(const ScreenPoint& point, eng::Vec2& lastSeen) {
    // A point that stops answering leaves lastSeen as it was, so the flight ends at the last known
    // place.
    if (point) {
        if (std::optional<eng::Vec2> seen = point()) {
            lastSeen = *seen;
        }
    }
    return lastSeen;
}

}  // namespace tovarra
