#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "hero/IHeroWater.h"

namespace tovarra {

// A liquid volume, on a trigger tagged "Water". Hero `type` swims in it unharmed; any other
// hero drowns, and every hero drowns in water of type -1.
class Water : public eng::Component, public IHeroWater {
    TOVARRA_COMPONENT(Water)
public:
    static constexpr int kDeadlyToAll = -1;

    void Reflect(eng::Archive& archive) override;

    // Whether the hero with `heroId` survives this water.
    bool IsSafeFor(int heroId) const override { return type != kDeadlyToAll && type == heroId; }

    int type = kDeadlyToAll;
};

}  // namespace tovarra
