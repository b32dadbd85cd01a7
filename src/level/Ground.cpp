/*
 * Dresses the ground's shapes for the current level and, on the one object with the bounds name,
 * gives the camera its limits. Both happen once, in Awake; the limits come from the control points
 * of the first shape alone.
 */
#include "level/Ground.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "hero/CameraShake.h"
#include "level/LevelLook.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Ground);

void Ground::Reflect(eng::Archive& archive) {
    archive.Field("fillTextures", fillTextures);
    archive.Field("lineMaterials", lineMaterials);
}

void Ground::Awake() {
    ApplyLook(CurrentRun::Level());
    if (gameObject().name != kBoundsOwnerName) {
        return;
    }
    CameraShake* camera = CameraShake::Instance();
    // Nothing is registered if the shape has no points or no camera instance exists yet, and Awake
    // doesn't try again.
    if (std::optional<Extent> extent = MeasureFirstShape(); extent && camera != nullptr) {
        camera->RegisterBound(extent->left, extent->right, extent->top, extent->bottom);
    }
}

std::vector<eng::SpriteShapeRenderer*> Ground::Shapes() const {
    return gameObject().GetComponentsInChildren<eng::SpriteShapeRenderer>(true);
}

std::optional<Ground::Extent> Ground::MeasureFirstShape() const {
    std::vector<eng::SpriteShapeRenderer*> shapes = Shapes();
    if (shapes.empty() || shapes.front()->controlPoints.empty()) {
        return std::nullopt;
    }
    // The limits start inside out so that the first point replaces all four, which holds for
    // coordinates within 999 of zero.
    Extent extent{999.0f, -999.0f, -999.0f, 999.0f};
    const eng::Vec2 offset = gameObject().localPosition();
    for (const eng::SplinePoint& point : shapes.front()->controlPoints) {
        // Points (-5, 0) and (20, 8) with offset (10, 2) give left 5, right 30, bottom 2 and top
        // 10.
        const eng::Vec2 at = point.position + offset;
        extent.left = std::min(extent.left, at.x);
        extent.right = std::max(extent.right, at.x);
        extent.top = std::max(extent.top, at.y);
        extent.bottom = std::min(extent.bottom, at.y);
    }
    return extent;
}

void Ground::ApplyLook(int level) {
    // No textures means the shapes keep their look, and Index isn't asked to choose from zero
    // entries.
    if (fillTextures.empty()) {
        return;
    }
    // One index serves every shape, so fills and outlines are paired by their position in the two
    // lists.
    const std::size_t index =
        LevelLook::Index(level, LevelLook::kGroundBandLevels, fillTextures.size());
    for (eng::SpriteShapeRenderer* shape : Shapes()) {
        shape->fillTexture = fillTextures[index];
        // A short list of outlines keeps the shape's own outline rather than reading past it.
        if (index < lineMaterials.size()) {
            shape->edgeColor = lineMaterials[index];
        }
    }
}

}  // namespace tovarra
