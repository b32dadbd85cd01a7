#pragma once

#include <optional>

#include "engine/Archive.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple, Tiled };

// Which side of a sprite mask a renderer shows through.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws one sprite at its object's pose.
class SpriteRenderer : public RendererComponent {
    TOVARRA_COMPONENT(SpriteRenderer)
public:
    AssetPath sprite;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size of the drawn area; {0,0} uses the sprite's own size. In tiled mode the sprite
    // repeats at its own size to fill this area.
    Vec2 size{0, 0};
    MaskInteraction maskInteraction = MaskInteraction::None;

    void Reflect(Archive& archive) override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    void SetSprite(const AssetPath& path);
    // The loaded sprite (placeholder when the asset is missing).
    const Sprite& loadedSprite() const;
    // The drawn size in local units: `size` when set, else the sprite's size.
    Vec2 DrawnSize() const;

    // A sprite drawn this much larger than its own size is rasterised again at the larger size,
    // in steps of this factor, so enlarged vector art stays sharp instead of blocky.
    static constexpr float kSharpenAboveScale = 1.1f;
    static constexpr float kSharpenStep = 1.41421356f;  // half an octave
    static constexpr float kSharpestScale = 4.0f;

    // The raster enlargement `drawn` asks of a sprite of `own` size: 1, or a step above.
    static float SharpenScale(Vec2 drawn, Vec2 own);

private:
    void EnsureLoaded() const;
    Vec2 DrawnSize(const Sprite& loaded) const;
    void SubmitTiled(DrawList& list, const DrawItem& key, const Sprite& loaded) const;

    mutable Sprite loaded_;
    mutable std::string loadedPath_;
    mutable uint32_t loadedGeneration_ = ~0u;
    mutable Vec2 loadedStretch_{0, 0};
    mutable bool loadedOnce_ = false;
    // Culling asks for the bounds every frame; most sprites stand still.
    struct BoundsCache {
        uint32_t transformVersion = 0;
        Vec2 drawn{0, 0};
        Vec2 pivot{0, 0};
        bool valid = false;
        Rect bounds;
    };
    mutable BoundsCache bounds_;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::SpriteDrawMode, "Simple", "Tiled");
TOVARRA_ENUM_NAMES(eng::MaskInteraction, "None", "VisibleInsideMask", "VisibleOutsideMask");
