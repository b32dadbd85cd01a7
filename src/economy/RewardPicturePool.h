#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "economy/RewardFlight.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace tovarra {

// The reward pictures of one effect, made under a holder as they are first needed and reused
// from then on; the pool never shrinks.
class RewardPicturePool {
public:
    void SetHolder(eng::Handle<eng::GameObject> holder) { holder_ = holder; }
    // Picture `index`, made (with `sprite` at `size` canvas units) when the pool is short.
    RewardFlight& Take(eng::World& world, std::size_t index, const std::string& sprite,
                       eng::Vec2 size);
    std::size_t size() const { return flights_.size(); }
    std::size_t FlyingCount() const;
    void Step(float deltaSeconds);
    void StopAll();

private:
    eng::Handle<eng::GameObject> holder_;
    std::vector<RewardFlight> flights_;
};

}  // namespace tovarra
