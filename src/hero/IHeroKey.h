#pragma once

namespace tovarra {

class PlayerController;

// A key lying in the level, as the heroes see it: only the hero whose id it carries takes it.
class IHeroKey {
public:
    virtual ~IHeroKey() = default;

    // The id of the hero (and door) the key belongs to.
    virtual int KeyId() const = 0;
    // Taken by `hero`: the key leaves the level for the rest of the run.
    virtual void OnCollected(PlayerController& hero) = 0;
};

}  // namespace tovarra
