/*
 * Moves, shows and plays a fire, reading its busy state straight from the particle system.
 */
#include "level/FirePS.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FirePS);

void FirePS::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
}

void FirePS::Active(eng::Vec2 pos) {
    gameObject().SetLocalPosition(pos);
    gameObject().SetActive(true);
    if (eng::ParticleSystem* fire = ps.Get()) {
        fire->Play();
    }
}

// Only the position form starts the fire; this overload and the next just report the call.
void FirePS::Active(eng::Vec2, eng::Color) {
    ReportUnsupported("position and colour");
}

void FirePS::Active(eng::Vec2, eng::Vec2) {
    ReportUnsupported("position and direction");
}

bool FirePS::IsUsing() const {
    const eng::ParticleSystem* fire = ps.Get();
    // Without a particle system the effect counts as free, even right after Active.
    return fire != nullptr && fire->IsPlaying();
}

}  // namespace tovarra
