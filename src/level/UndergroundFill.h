#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Dirt below the level's lower edge, where the ground's shapes stop. The camera follows a hero
// down into a pit without a lower limit, so without it the view would end in a strip of sky
// or in the ground's bottom outline. It hangs from the level's bounds and sizes itself to them
// once, at start.
class UndergroundFill : public eng::Component {
    TOVARRA_COMPONENT(UndergroundFill)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Deeper than any view below the level's edge reaches.
    float depth = 12.0f;
    // Past the left and right edges too, for views wider than a narrow level.
    float sideMargin = 6.0f;
};

}  // namespace tovarra
