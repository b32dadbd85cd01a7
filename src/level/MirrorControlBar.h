#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Rigidbody2D;
}

namespace tovarra {

class RotateMirror;

// A slot with a handle that heroes push along it; the handle's place in the slot sets a
// mirror's angle, from flat at the left end to flat the other way round at the right end.
class MirrorControlBar : public eng::Component {
    TOVARRA_COMPONENT(MirrorControlBar)
public:
    // A slot shorter than this turns nothing (units).
    static constexpr float kMinLength = 0.01f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    void OnBecameVisible() override { isActive = true; }
    void OnBecameInvisible() override { isActive = false; }

    // The handle's share of the way from `left` to `right`, 0 to 1.
    float HandleShare() const;

    eng::Handle<eng::Rigidbody2D> barRB;
    eng::Handle<RotateMirror> rotateMirror;
    eng::Handle<eng::GameObject> left;
    eng::Handle<eng::GameObject> right;
    float min = 0.0f;
    float max = 0.0f;
    float length = 0.0f;
    bool isActive = true;

private:
    // No share a handle can have: the first step always turns the mirror.
    float lastShare_ = -1.0f;
};

}  // namespace tovarra
