#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Collider2D;
class GameObject;
class Random;
}  // namespace eng

namespace tovarra {

class PlayerController;

// What every enemy does when it strikes a hero, and the small sound rules they share.
class HeroKill {
public:
    // The hero behind `collider` (its own object or a parent), or nullptr.
    static PlayerController* HeroOf(const eng::Collider2D& collider);
    // Kills `hero` with `animation` and logs the death event named after `cause`, only when the
    // hero was alive and this call killed it: attacks that overlap log one death.
    static bool Kill(PlayerController& hero, std::string_view animation,
                     const eng::GameObject& cause);
    // An effect sound through the sound manager, only while effects are on.
    static void PlaySFX(const std::string& clip, float volume = 1.0f);
    static void PlayRandomSFX(const std::vector<std::string>& clips, eng::Random& random,
                              float volume = 1.0f);
};

}  // namespace tovarra
