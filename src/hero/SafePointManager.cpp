#include "hero/SafePointManager.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SafePointManager);

}  // namespace tovarra
