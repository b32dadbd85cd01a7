/*
 * Registers VisibleCheck2; the notices themselves are handled by its base,
 * ComponentVisibilityRelay.
 */
#include "level/VisibleCheck2.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(VisibleCheck2);

}  // namespace tovarra
