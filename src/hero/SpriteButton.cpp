/*
 * Registers SpriteButton as a component; its press handling is inline.
 */
#include "hero/SpriteButton.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpriteButton);

}  // namespace tovarra
