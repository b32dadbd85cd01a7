/*
 * Registers a component that holds no data of its own.
 */
#include "level/MainSaw.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MainSaw);

}  // namespace tovarra
