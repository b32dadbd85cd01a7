#include "engine/physics/FluidDrop.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/ParticleFluid.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(FluidDrop);

void FluidDrop::OnCollisionEnter2D(const Collision2D& collision) {
    ParticleFluid* own = pool.Get();
    // As everywhere in the engine, the collision names the other side.
    if (own == nullptr || collision.gameObject == nullptr) {
        return;
    }
    GameObject& other = *collision.gameObject;
    // Only drops of another pool count: the ground, bodies and this pool's own drops do not.
    const GameObject* otherPool = other.parent();
    const ParticleFluid* otherFluid =
        otherPool != nullptr ? otherPool->GetComponent<ParticleFluid>() : nullptr;
    if (otherFluid == nullptr || otherFluid == own) {
        return;
    }
    own->ReportContact(gameObject(), other);
}

}  // namespace eng
