#include "hero/CameraShake.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CameraShake);

void CameraShake::Restore() {
    ++restoreCount;
    eng::Log::Info("CameraShake.Restore");
}

void CameraShake::ZoomIn(eng::Vec2 target, float size) {
    zoomTarget = target;
    zoomSize = size;
    eng::Log::Info("CameraShake.ZoomIn x={} y={} size={}", target.x, target.y, size);
}

}  // namespace tovarra
