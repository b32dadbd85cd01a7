#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
class SpriteRenderer;
}

namespace tovarra {

// The particle systems of one effect: a main one and the extra ones that play with it.
class EffectParticles {
public:
    using Systems = std::vector<eng::Handle<eng::ParticleSystem>>;

    // Starts every system over, dropping particles of an earlier use, so a reused effect always
    // gets its full burst.
    static void Restart(const eng::Handle<eng::ParticleSystem>& main, const Systems& others);
    static bool AnyPlaying(const eng::Handle<eng::ParticleSystem>& main, const Systems& others);
    // Emits over the sprite's drawn box instead of the systems' own shapes.
    static void EmitOver(const eng::SpriteRenderer& sprite,
                         const eng::Handle<eng::ParticleSystem>& main, const Systems& others);
};

}  // namespace tovarra
