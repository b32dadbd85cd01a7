#pragma once

#include <optional>

#include "engine/Archive.h"

namespace eng {

class GameObject;

// The two renderer properties an animator clip may key, reached through whatever renderers the
// object carries.
namespace renderer_access {

// Alpha of the first renderer on the object, if it has one.
std::optional<float> ReadAlpha(const GameObject& object);
void WriteAlpha(GameObject& object, float alpha);
void WriteSprite(GameObject& object, const AssetPath& sprite);

}  // namespace renderer_access
}  // namespace eng
