/*
 * Registers both test components, so scene files can name their types.
 */
#include "TestComponents.h"

#include "engine/ComponentRegistry.h"

namespace eng::test {
TOVARRA_REGISTER_COMPONENT(Recorder);
TOVARRA_REGISTER_COMPONENT(Everything);
}  // namespace eng::test
