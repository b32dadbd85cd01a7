#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Archive;

// Base of everything that draws in the world. The render system asks each active renderer for
// its world bounds (visibility) and its triangles once per frame.
class RendererComponent : public Component {
public:
    std::string sortingLayerName = "Default";
    int orderInLayer = 0;
    Color color = Color::White();

    // Reflects the shared fields; derived renderers call it from their own Reflect.
    void Reflect(Archive& archive) override;
    uint32_t IndexKinds() const override { return KindBit(ComponentKind::Renderer); }
    bool ReceivesContacts() const override { return false; }

    // Adds this frame's triangles.
    virtual void Submit(DrawList& list) = 0;
    // World-space box of what Submit draws; nothing when there is nothing to draw.
    virtual std::optional<Rect> WorldBounds() const = 0;

    int sortingLayer() const;
    // Seen by an active camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

protected:
    // A draw key with this renderer's layer and order.
    DrawItem MakeItem(TextureId texture = {}, BlendMode blend = BlendMode::Alpha) const;

private:
    friend class RenderSystem;
    bool visible_ = false;
};

}  // namespace eng
