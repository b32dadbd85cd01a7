#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// The ground of a hill range below its drawn outline: a fill of the front hills' colour that
// reaches `depth` units further down, so no sky shows under the hills behind a pit or a low
// floor. It sizes itself to the hill it hangs from once, at start, whatever size the level
// drew that hill.
class HillBase : public eng::Component {
    TOVARRA_COMPONENT(HillBase)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    // Far enough to pass below the lowest floor the camera shows.
    float depth = 24.0f;
    // The base rises this share of the hill's height into it, under the front range's foot.
    float overlapShare = 0.1f;
};

}  // namespace tovarra
