/*
 * Registers the mask component, which has no settings to save.
 */
#include "engine/ui/RectMask.h"

#include "engine/ComponentRegistry.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(RectMask);

}  // namespace eng
