/*
 * Works out the world-space box a mask clips to and finds the mask that applies to a renderer. The
 * box comes from the set size or, failing that, from the sprite, which WorldBounds loads on first
 * need and keeps in mutable members.
 */
#include "engine/render/SpriteMask.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Reflect(Archive& archive) {
    archive.Field("sprite", sprite);
    archive.Field("size", size);
}

std::optional<Rect> SpriteMask::WorldBounds() const {
    Vec2 drawn = size;
    Vec2 pivot{0.5f, 0.5f};
    // One side at zero or below discards both: {2, 0} uses the sprite's size and pivot, not a
    // width of 2.
    if (drawn.x <= 0 || drawn.y <= 0) {
        if (sprite.empty()) {
            return std::nullopt;
        }
        // Reloading only when the path changes also keeps the missing-sprite error from repeating
        // on every call.
        if (!loadedOnce_ || loadedPath_ != sprite.path) {
            loaded_ = SpriteAtlas::Get(sprite.path);
            loadedPath_ = sprite.path;
            loadedOnce_ = true;
            if (loaded_.placeholder) {
                Log::Error("SpriteMask on '{}': sprite '{}' is missing", gameObject().Path(),
                           sprite.path);
            }
        }
        drawn = loaded_.size;
        pivot = loaded_.pivot;
    }
    Vec2 corners[4];
    render_geometry::PivotedQuad(gameObject(), drawn, pivot, corners);
    return render_geometry::BoundsOf(corners);
}

const SpriteMask* SpriteMask::FindFor(const World& world, const Rect& rendererBounds) {
    for (const SpriteMask* mask : world.EnabledOf<SpriteMask>(ComponentKind::Mask)) {
        if (!mask->isActiveAndEnabled()) {
            continue;
        }
        if (std::optional<Rect> box = mask->WorldBounds(); box && box->Overlaps(rendererBounds)) {
            return mask;
        }
    }
    return nullptr;
}

}  // namespace eng
