#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class SkeletonAnimation;
}

namespace tovarra {

// A hand that shows a drag, over and over: it appears at `a`, presses, slides to `b`, holds
// there, then vanishes and starts again.
class HandMove : public eng::Component {
    TOVARRA_COMPONENT(HandMove)
public:
    // The hand presses this long before it slides, and slides at most this far each frame.
    static constexpr float kPressSeconds = 0.5f;
    static constexpr float kSlidePerFrame = 0.09f;
    // This close to `b` the hand has arrived (world units).
    static constexpr float kArrivedUnits = 0.02f;
    // Pauses before the next run and at `b` once the first run is over (seconds).
    static constexpr float kRestSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr const char* kPressAnimation = "click3";
    static constexpr const char* kHoldAnimation = "click_loop";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    eng::Handle<eng::GameObject> a;
    eng::Handle<eng::GameObject> b;
    eng::Handle<eng::GameObject> t;
    eng::Handle<eng::SkeletonAnimation> anim;
    float delay = 0.2f;
    float delay2 = 0.5f;
    float delay3 = 0.5f;
    bool isFirst = false;
    bool isFirst2 = false;

private:
    void Slide();
    void HoldAtEnd();
    void Play(const char* animation) const;
};

}  // namespace tovarra
