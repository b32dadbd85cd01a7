/*
 * Only registers the component; its behaviour comes from the header and Bullet.
 */
#include "enemies/Bullet_Toxic.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Bullet_Toxic);

}  // namespace tovarra
