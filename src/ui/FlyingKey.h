#pragma once

#include <functional>
#include <optional>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace tovarra {

// One key picture crossing the HUD: from a point to a point on screen, straight, over a set time.
// Either end may move while it flies (the camera follows the heroes), so both are asked again
// every frame; an end that is gone keeps the last place it was seen.
class FlyingKey {
public:
    // A point on screen (game-area pixels from the bottom-left), or nothing when its object is
    // gone.
    using ScreenPoint = std::function<std::optional<eng::Vec2>()>;

    explicit FlyingKey(eng::Handle<eng::RectTransform> picture) : picture_(picture) {}

    void Start(ScreenPoint from, ScreenPoint to, float seconds);
    // Moves the picture on by `deltaSeconds`; hides it once it lands.
    void Step(float deltaSeconds);
    // Ends the flight where it is and hides the picture.
    void Stop();
    bool isFlying() const { return isFlying_; }

    // Where a world object (a key in the level, a prison's lock) is on screen.
    static ScreenPoint OfWorldObject(eng::GameObject& object);
    // Where a HUD element's pivot is on screen.
    static ScreenPoint OfHudElement(eng::RectTransform& element);

private:
    void Place(float progress);
    static eng::Vec2 Resolve(const ScreenPoint& point, eng::Vec2& lastSeen);

    eng::Handle<eng::RectTransform> picture_;
    ScreenPoint from_;
    ScreenPoint to_;
    eng::Vec2 lastFrom_{};
    eng::Vec2 lastTo_{};
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    bool isFlying_ = false;
};

}  // namespace tovarra
