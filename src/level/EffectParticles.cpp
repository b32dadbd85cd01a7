/*
 * Treats a main particle system and a list of extra ones as a single effect. Restart, AnyPlaying
 * and EmitOver all go through ForEach, which skips handles that no longer point to a system.
 */
#include "level/EffectParticles.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace tovarra {
namespace {

template <typename Visit>
void ForEach(const eng::Handle<eng::ParticleSystem>& main, const EffectParticles::Systems& others,
             Visit visit) {
    if (eng::ParticleSystem* system = main.Get()) {
        visit(*system);
    }
    for (const auto& handle : others) {
        // The main system may also appear in the list; the comparison keeps it from being visited
        // twice.
        if (eng::ParticleSystem* system = handle.Get(); system != nullptr && handle != main) {
            visit(*system);
        }
    }
}

}  // namespace

void EffectParticles::Restart(const eng::Handle<eng::ParticleSystem>& main, const Systems& others) {
    ForEach(main, others, [](eng::ParticleSystem& system) {
        system.Stop(true);
        system.Play();
    });
}

bool EffectParticles::AnyPlaying(const eng::Handle<eng::ParticleSystem>& main,
                                 const Systems& others) {
    bool playing = false;
    ForEach(main, others, [&](eng::ParticleSystem& system) {
        // A system on a disabled object does not count, even if it still reports playing.
        playing = playing || (system.IsPlaying() && system.isActiveAndEnabled());
    });
    return playing;
}

void EffectParticles::EmitOver(const eng::SpriteRenderer& sprite,
                               const eng::Handle<eng::ParticleSystem>& main,
                               const Systems& others) {
    const eng::GameObject& source = sprite.gameObject();
    eng::Vec2 scale = source.lossyScale();
    eng::Vec2 drawn = sprite.DrawnSize();
    // A mirrored sprite can have a negative scale, so the sizes are made positive: 2 by 1 drawn at
    // scale -1.5 by 2 gives a 3 by 2 box.
    eng::Vec2 box{std::fabs(drawn.x * scale.x), std::fabs(drawn.y * scale.y)};
    ForEach(main, others, [&](eng::ParticleSystem& system) {
        system.shape = eng::ParticleShape::Box;
        system.boxSize = box;
        system.gameObject().SetPosition(source.position());
        system.gameObject().SetRotation(source.rotation());
    });
}

}  // namespace tovarra
