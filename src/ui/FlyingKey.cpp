/*
 * Moves a picture in a straight line between two screen points that are looked up again at each
 * placement. Start stores the two point functions and puts the picture at the beginning, Step adds
 * up time and turns it into a progress from 0 to 1, and Place turns that progress into a position.
 * Step does nothing unless a flight is running, so an owner may call it every frame.
 */
#include "ui/FlyingKey.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

void FlyingKey::Start(ScreenPoint from, ScreenPoint to, float seconds) {
    from_ = std::move(from);
    to_ = std::move(to);
    seconds_ = seconds;
    elapsed_ = 0.0f;
    isFlying_ = true;
    // Both ends are read once here, so an end already gone still has a place.
    lastFrom_ = from_().value_or(eng::Vec2{});
    // An end that is missing from the beginning falls back to the start point, so the picture
    // waits there instead of heading for the corner at (0, 0).
    lastTo_ = to_().value_or(lastFrom_);
    if (eng::RectTransform* picture = picture_.Get()) {
        picture->gameObject().SetActive(true);
    }
    Place(0.0f);
}

void FlyingKey::Step(float deltaSeconds) {
    if (!isFlying_) {
        return;
    }
    elapsed_ += deltaSeconds;
    // The zero-length case is tested first, which keeps a zero duration out of the division below.
    if (seconds_ <= 0.0f || elapsed_ >= seconds_) {
        Place(1.0f);
        Stop();
        return;
    }
    Place(elapsed_ / seconds_);
}

void FlyingKey::Stop() {
    isFlying_ = false;
    if (eng::RectTransform* picture = picture_.Get()) {
        picture->gameObject().SetActive(false);
    }
}

void FlyingKey::Place(float progress) {
    eng::RectTransform* picture = picture_.Get();
    if (picture == nullptr) {
        return;
    }
    const eng::Vec2 from = Resolve(from_, lastFrom_);
    const eng::Vec2 to = Resolve(to_, lastTo_);
    // A quarter of the way from (0, 0) to (400, 200) is (100, 50).
    const eng::Vec2 wanted = eng::Vec2::Lerp(from, to, std::clamp(progress, 0.0f, 1.0f));
    // The picture moves in its parent's layout space: shift it by how far its pivot is off.
    const std::optional<eng::Vec2> there = picture->ScreenToLayout(wanted);
    const std::optional<eng::Vec2> here = picture->ScreenToLayout(picture->ScreenPosition());
    if (there && here) {
        picture->anchoredPosition += *there - *here;
    }
}

eng::Vec2 FlyingKey::Resolve(const ScreenPoint& point, eng::Vec2& lastSeen) {
    if (point) {
        if (std::optional<eng::Vec2> seen = point()) {
            lastSeen = *seen;
        }
    }
    return lastSeen;
}

FlyingKey::ScreenPoint FlyingKey::OfWorldObject(eng::GameObject& object) {
    eng::Handle<eng::GameObject> target = &object;
    eng::Handle<eng::Camera> camera = eng::Camera::main();
    return [target, camera]() -> std::optional<eng::Vec2> {
        const eng::GameObject* alive = target.Get();
        const eng::Camera* view = camera.Get();
        if (alive == nullptr || view == nullptr) {
            return std::nullopt;
        }
        return view->WorldToScreenPoint(alive->position());
    };
}

FlyingKey::ScreenPoint FlyingKey::OfHudElement(eng::RectTransform& element) {
    eng::Handle<eng::RectTransform> target = &element;
    return [target]() -> std::optional<eng::Vec2> {
        const eng::RectTransform* alive = target.Get();
        if (alive == nullptr) {
            return std::nullopt;
        }
        return alive->ScreenPosition();
    };
}

}  // namespace tovarra
