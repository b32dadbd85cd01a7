#pragma once

namespace tovarra {

// A liquid volume, as the heroes see it: some heroes swim in it, the others drown.
class IHeroWater {
public:
    virtual ~IHeroWater() = default;

    // Whether the hero with `heroId` survives this water.
    virtual bool IsSafeFor(int heroId) const = 0;
};

}  // namespace tovarra
