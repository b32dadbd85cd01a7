/*
 * Registers the Wire component and reflects its joint handle; it has no behaviour.
 */
#include "level/Wire.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/FixedJoint2D.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Wire);

void Wire::Reflect(eng::Archive& archive) {
    archive.Field("hj", hj);
}

}  // namespace tovarra
