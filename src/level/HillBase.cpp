/*
 * Fits this sprite to its parent hill's width and hangs it from the hill's lower part.
 */
#include "level/HillBase.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HillBase);

void HillBase::Reflect(eng::Archive& archive) {
    archive.Field("depth", depth);
    archive.Field("overlapShare", overlapShare);
}

void HillBase::Start() {
    auto* own = GetComponent<eng::SpriteRenderer>();
    eng::GameObject* hillObject = gameObject().parent();
    auto* hill = hillObject != nullptr ? hillObject->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (own == nullptr || hill == nullptr) {
        eng::Log::Error("HillBase on '{}' needs a sprite under a hill sprite", gameObject().Path());
        return;
    }
    const eng::Vec2 hillSize = hill->size;
    // Heights count from the hill's centre. For a hill 10 high and a share of 0.1, the top is -5 +
    // 1 = -4; a depth of 24 then centres the base at -4 - 12 = -16.
    const float top = -0.5f * hillSize.y + overlapShare * hillSize.y;
    own->size = {hillSize.x, depth};
    gameObject().SetLocalPosition({0.0f, top - 0.5f * depth});
}

}  // namespace tovarra
