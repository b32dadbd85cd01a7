/*
 * Works out the rectangle a level occupies and registers it with the camera rig at start. An
 * explicit size wins; otherwise the bounds of matching colliders are merged. Measure can be
 * queried without side effects, while Register measures again and needs an existing CameraShake
 * instance.
 */
#include "hero/CameraBounds.h"

#include <algorithm>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "hero/CameraShake.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CameraBounds);

namespace {

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

}  // namespace

void CameraBounds::Reflect(eng::Archive& archive) {
    archive.Field("size", size);
    archive.Field("groundLayer", groundLayer);
}

void CameraBounds::Start() {
    if (!Measure()) {
        eng::Log::Warn("CameraBounds on '{}' finds no ground to measure", gameObject().Path());
        return;
    }
    Register();
}

std::optional<eng::Rect> CameraBounds::Measure() const {
    // Both sides must be positive for the explicit size to count. Centred on (10, 2), a size of 20
    // by 8 spans x from 0 to 20 and y from -2 to 6.
    if (size.x > 0.0f && size.y > 0.0f) {
        const eng::Vec2 center = position();
        return eng::Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }
    return GroundExtent();
}

std::optional<eng::Rect> CameraBounds::GroundExtent() const {
    const eng::LayerMask mask =
        groundLayer.bits != 0 ? groundLayer : eng::Layers::GetMask({"Ground"});
    // The level's whole live tree; the inactive content pattern beside it is skipped.
    eng::GameObject& level = *gameObject().root();
    std::optional<eng::Rect> extent;
    for (eng::Collider2D* collider : level.GetComponentsInChildren<eng::Collider2D>()) {
        // Triggers, disabled colliders and other layers are left out, since they would stretch the
        // extent beyond the solid ground.
        if (collider->isTrigger() || !collider->isActiveAndEnabled() ||
            !mask.Contains(collider->gameObject().layer)) {
            continue;
        }
        const eng::Rect box = collider->bounds();
        // The first box is taken as it is; starting from an empty rectangle would wrongly pull the
        // origin into the extent.
        extent = extent ? Union(*extent, box) : box;
    }
    return extent;
}

bool CameraBounds::Register() const {
    CameraShake* camera = CameraShake::Instance();
    const std::optional<eng::Rect> extent = Measure();
    if (camera == nullptr || !extent) {
        return false;
    }
    // The order is left, right, top, bottom. The y axis points up, so yMax is the top edge.
    camera->RegisterBound(extent->x, extent->xMax(), extent->yMax(), extent->y);
    return true;
}

}  // namespace tovarra
