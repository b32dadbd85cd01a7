#pragma once

#include <optional>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

// Limits where renderers with a mask interaction show. Devices clip with rectangles, so a mask
// acts as its sprite's world-space bounding box: exact for unrotated rectangular masks, a box
// around anything else. "Visible outside" cannot be expressed as one rectangle and draws
// unmasked. A renderer uses the first active mask whose box meets its own bounds.
class SpriteMask : public Component {
    TOVARRA_COMPONENT(SpriteMask)
public:
    AssetPath sprite;
    // World size of the mask; {0,0} uses the sprite's own size.
    Vec2 size{0, 0};

    void Reflect(Archive& archive) override;
    uint32_t IndexKinds() const override { return KindBit(ComponentKind::Mask); }
    bool ReceivesContacts() const override { return false; }
    // The clip box in world units; nothing when the mask has no area.
    std::optional<Rect> WorldBounds() const;

    // The mask in `world` that applies to a renderer with the given bounds.
    static const SpriteMask* FindFor(const World& world, const Rect& rendererBounds);

private:
    mutable Sprite loaded_;
    mutable std::string loadedPath_;
    mutable bool loadedOnce_ = false;
};

}  // namespace eng
