/*
 * Stands an object on the ground with one downward ray: started 1 unit above the object and 2
 * units long, it finds ground from 1 unit above to 1 unit below.
 */
#include "level/GroundSnap.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tovarra {

bool SnapToGround(eng::GameObject& object) {
    const eng::Vec2 from = object.position() + eng::Vec2{0.0f, kGroundProbeLiftUnits};
    const eng::LayerMask ground = eng::Layers::GetMask({"Ground"});
    const eng::RaycastHit2D hit =
        object.world().physics().Raycast(from, {0.0f, -1.0f}, kGroundProbeLengthUnits, ground);
    if (!hit) {
        return false;
    }
    object.SetPosition(hit.point);
    return true;
}

}  // namespace tovarra
