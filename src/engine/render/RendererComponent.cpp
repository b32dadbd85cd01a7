/*
 * Runs the fields that world renderers share through an archive, and builds from them the draw key
 * that derived renderers start their items with.
 */
#include "engine/render/RendererComponent.h"

#include "engine/Archive.h"
#include "engine/render/SortingLayers.h"

namespace eng {

void RendererComponent::Reflect(Archive& archive) {
    archive.Field("sortingLayer", sortingLayerName);
    archive.Field("orderInLayer", orderInLayer);
    archive.Field("color", color);
}

// Looked up by name on each call, so a changed sortingLayerName counts from the next item made.
int RendererComponent::sortingLayer() const {
    return SortingLayers::IndexOf(sortingLayerName);
}

DrawItem RendererComponent::MakeItem(TextureId texture, BlendMode blend) const {
    DrawItem item;
    item.space = DrawSpace::World;
    item.sortingLayer = sortingLayer();
    item.orderInLayer = orderInLayer;
    item.texture = texture;
    item.blend = blend;
    return item;
}

}  // namespace eng
