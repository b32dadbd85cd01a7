/*
 * Registers the contact log so that prefabs can name it.
 */
#include "PhysicsTestSupport.h"

#include "engine/ComponentRegistry.h"

namespace eng::test {

TOVARRA_REGISTER_COMPONENT(PhysicsContactLog);

}  // namespace eng::test
