#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "level/ColorType.h"

namespace tovarra {

// Shows a colour channel on the renderer of its object: the channel's shape, tinted with its
// colour, so that a player who cannot tell red from green still sees which lever, plate and
// mechanism belong together. Put it on a child of any switch or listener; it follows the
// channel of the nearest owner above it. Without one it shows its own `type`, or what a symbol
// above it shows (the parts of a cable follow the cable).
class ChannelSymbol : public eng::Component {
    TOVARRA_COMPONENT(ChannelSymbol)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Looks up the channel again and shows it.
    void Refresh();
    // The channel this symbol stands for now.
    ColorType ResolveChannel() const;
    ColorType shownChannel() const { return shown_; }

    // The channel shown when no owner is found, or when `followOwner` is off.
    ColorType type = ColorType::Red;
    bool followOwner = true;
    // Off: keep the renderer's own picture and only tint it (a plate's cap, a lever's knob, a
    // cable).
    bool showShape = true;

private:
    void Show(ColorType channel);

    ColorType shown_ = ColorType::Red;
};

}  // namespace tovarra
