/*
 * Registers VisibleCheck; the notices themselves are handled by its base,
 * ComponentVisibilityRelay.
 */
#include "level/VisibleCheck.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(VisibleCheck);

}  // namespace tovarra
