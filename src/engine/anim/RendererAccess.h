#pragma once

#include <optional>

#include "engine/Archive.h"

namespace eng {

class GameObject;

// The two renderer properties an animator clip may key. Alpha goes to the object's canvas group
// when it has one (fading a whole panel), otherwise to every world renderer and UI graphic on
// the object; sprites go to its sprite renderers and UI images.
namespace renderer_access {

std::optional<float> ReadAlpha(const GameObject& object);
// Returns false when the object has nothing that shows an alpha.
bool WriteAlpha(GameObject& object, float alpha);
// Returns false when the object has nothing that shows a sprite.
bool WriteSprite(GameObject& object, const AssetPath& sprite);

}  // namespace renderer_access
}  // namespace eng
