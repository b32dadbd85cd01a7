#pragma once

#include <string>

namespace tovarra {

// What a trap calls on a living thing that is not a hero when it destroys it. Traps sit below
// the enemies, so they reach an impostor through this instead of knowing its class.
class ITrapVictim {
public:
    virtual ~ITrapVictim() = default;

    // Plays the death animation `animationName` and removes the victim; ignored when already dead.
    virtual void Die(const std::string& animationName) = 0;
};

}  // namespace tovarra
