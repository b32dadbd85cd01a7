/*
 * Finds which colour channel a symbol stands for and puts that channel's colour, and if wanted its
 * shape, on the object's renderer. Start calls Refresh, which resolves the channel and shows it; a
 * later change of channel needs another Refresh to appear.
 */
#include "level/ChannelSymbol.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "level/IChannelOwner.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ChannelSymbol);

void ChannelSymbol::Reflect(eng::Archive& archive) {
    // "type" names the component itself in content files.
    archive.Field("colorType", type);
    archive.Field("followOwner", followOwner);
    archive.Field("showShape", showShape);
}

void ChannelSymbol::Start() {
    Refresh();
}

ColorType ChannelSymbol::ResolveChannel() const {
    if (!followOwner) {
        return type;
    }
    // The search starts at this object and climbs; on each object an owner wins over a symbol.
    for (const eng::GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        if (const IChannelOwner* owner = node->GetComponent<IChannelOwner>()) {
            return owner->Channel();
        }
        const ChannelSymbol* above = node->GetComponent<ChannelSymbol>();
        // Skipping itself matters: this symbol is met on the first step and would otherwise call
        // itself without end.
        if (above != nullptr && above != this) {
            return above->ResolveChannel();
        }
    }
    return type;
}

void ChannelSymbol::Refresh() {
    Show(ResolveChannel());
}

void ChannelSymbol::Show(ColorType channel) {
    // Stored before the renderer check, so shownChannel answers even when nothing can be drawn.
    shown_ = channel;
    const ChannelLook& look = LookOf(channel);
    auto* renderer = GetComponent<eng::RendererComponent>();
    if (renderer == nullptr) {
        eng::Log::Error("ChannelSymbol on '{}' has no renderer to show channel {}",
                        gameObject().Path(), NameOf(channel));
        return;
    }
    // Only the hue is replaced; the renderer's transparency stays.
    renderer->color = look.color.WithAlpha(renderer->color.a);
    if (!showShape) {
        return;
    }
    if (auto* sprite = dynamic_cast<eng::SpriteRenderer*>(renderer)) {
        sprite->SetSprite(eng::AssetPath{std::string(look.symbolSprite)});
    } else {
        eng::Log::Error("ChannelSymbol on '{}' shows a shape but has no sprite renderer",
                        gameObject().Path());
    }
}

}  // namespace tovarra
