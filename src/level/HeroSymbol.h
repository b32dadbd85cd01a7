#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Shows whose a key or door is on the renderer of its object: the hero's colour, its shape, or
// both (see HeroLook). It follows the id of the nearest key, door or hero above it; without one
// it shows `heroId`.
class HeroSymbol : public eng::Component {
    TOVARRA_COMPONENT(HeroSymbol)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Looks up the owner's id again and shows it.
    void Refresh();
    // The hero this symbol stands for now.
    int ResolveHero() const;
    int shownHero() const { return shown_; }

    int heroId = 0;
    // Off: keep the renderer's own picture (a key's body, a plate behind the shape).
    bool showShape = true;
    // Off: keep the renderer's own colour (a white shape on a plate of the hero's colour).
    bool tint = true;

private:
    void Show(int hero);

    int shown_ = 0;
};

}  // namespace tovarra
