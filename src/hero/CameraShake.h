#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tovarra {

// Stand-in for the camera's zoom and shake; a level run puts it back to its resting view.
class CameraShake : public eng::Component, public Singleton<CameraShake> {
    TOVARRA_COMPONENT(CameraShake)
public:
    void Awake() override { ClaimInstance(*this); }
    void Restore();
    void ZoomIn(eng::Vec2 target, float size);
    // Not moving the rig yet: the hero manager already calls these every step.
    void ZoomOut() {}
    void Follow(eng::Vec2 /*target*/, float /*speed*/) {}
    void Move(eng::Vec2 /*canvasOffset*/) {}
    void MoveToValidPoint(eng::Vec2 /*point*/) {}

    int restoreCount = 0;
    eng::Vec2 zoomTarget{};
    float zoomSize = 0.0f;
};

}  // namespace tovarra
