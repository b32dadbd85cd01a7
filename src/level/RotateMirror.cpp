/*
 * Turns a control value into an absolute mirror angle, so repeating a value leaves the mirror
 * where it is.
 */
#include "level/RotateMirror.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RotateMirror);

namespace {
constexpr std::size_t kAxisZ = 2;
}

void RotateMirror::Reflect(eng::Archive& archive) {
    archive.Field("_transform", _transform);
    archive.Field("axis", axis);
}

void RotateMirror::Awake() {
    if (!_transform) {
        _transform = &gameObject();
    }
}

void RotateMirror::Rotate(float delta) {
    if (eng::GameObject* mirror = _transform.Get()) {
        mirror->SetRotation(delta * kSweepDegrees * Turn());
    }
}

float RotateMirror::Turn() const {
    // A missing or zero z counts as positive; with z at -2, Turn gives -1 and a delta of 0.5 sets
    // -90 degrees.
    if (axis.size() <= kAxisZ || axis[kAxisZ] == 0.0f) {
        return 1.0f;
    }
    return axis[kAxisZ] > 0.0f ? 1.0f : -1.0f;
}

}  // namespace tovarra
