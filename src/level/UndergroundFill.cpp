/*
 * Stretches the sprite on its own object into a strip under the level, once, when the object
 * starts. It takes the level's box from the CameraBounds on the direct parent and switches itself
 * off if that box has no area.
 */
#include "level/UndergroundFill.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CameraBounds.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(UndergroundFill);

void UndergroundFill::Reflect(eng::Archive& archive) {
    archive.Field("depth", depth);
    archive.Field("sideMargin", sideMargin);
}

void UndergroundFill::Start() {
    auto* own = GetComponent<eng::SpriteRenderer>();
    eng::GameObject* boundsObject = gameObject().parent();
    auto* bounds = boundsObject != nullptr ? boundsObject->GetComponent<CameraBounds>() : nullptr;
    if (own == nullptr || bounds == nullptr) {
        eng::Log::Error("UndergroundFill on '{}' needs a sprite under the level's bounds",
                        gameObject().Path());
        return;
    }
    const eng::Vec2 size = bounds->size;
    if (size.x <= 0.0f || size.y <= 0.0f) {
        gameObject().SetActive(false);  // bounds taken from the ground: no edge to fill below
        return;
    }
    own->size = {size.x + 2.0f * sideMargin, depth};
    // The parent's origin counts as the middle of the bounds: with size.y 10 and depth 12 this
    // gives -5 - 6 = -11, so a centred sprite spans -5 to -17.
    gameObject().SetLocalPosition({0.0f, -0.5f * size.y - 0.5f * depth});
}

}  // namespace tovarra
