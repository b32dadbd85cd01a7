/*
 * Starts the gunner's sight lines at shootPos, or at GetPos() when that is missing; centerPos is
 * not consulted.
 */
#include "enemies/Impostor_Toxic.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Impostor_Toxic);

eng::Vec2 Impostor_Toxic::SightOrigin() const {
    const eng::GameObject* muzzle = shootPos.Get();
    return muzzle != nullptr ? muzzle->position() : GetPos();
}

}  // namespace tovarra
