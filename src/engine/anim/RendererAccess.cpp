#include "engine/anim/RendererAccess.h"

#include "engine/GameObject.h"

namespace eng::renderer_access {

std::optional<float> ReadAlpha(const GameObject&) {
    return std::nullopt;
}

void WriteAlpha(GameObject&, float) {}

void WriteSprite(GameObject&, const AssetPath&) {}

}  // namespace eng::renderer_access
