/*
 * Reads and writes alpha and sprites on whichever components of an object can show them. Reading
 * yields one value from the first match, while writing reaches several components at once and
 * reports whether there were any.
 */
#include "engine/anim/RendererAccess.h"

#include "engine/GameObject.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng::renderer_access {

std::optional<float> ReadAlpha(const GameObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        return group->alpha;
    }
    // Without a group, a world renderer is asked before a UI graphic; if their alphas differ, only
    // the renderer's is seen.
    if (auto* renderer = object.GetComponent<RendererComponent>()) {
        return renderer->alpha();
    }
    if (auto* graphic = object.GetComponent<Graphic>()) {
        return graphic->color.a;
    }
    return std::nullopt;
}

bool WriteAlpha(GameObject& object, float alpha) {
    // A group takes the whole write, leaving the object's renderers and graphics at their own
    // alpha.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return true;
    }
    bool written = false;
    for (RendererComponent* renderer : object.GetComponents<RendererComponent>()) {
        renderer->SetAlpha(alpha);
        written = true;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        graphic->color.a = alpha;
        written = true;
    }
    return written;
}

// Canvas groups play no part here; both kinds of component are updated when an object has both.
bool WriteSprite(GameObject& object, const AssetPath& sprite) {
    bool written = false;
    for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>()) {
        renderer->SetSprite(sprite);
        written = true;
    }
    for (Image* image : object.GetComponents<Image>()) {
        image->SetSprite(sprite.path);
        written = true;
    }
    return written;
}

}  // namespace eng::renderer_access
