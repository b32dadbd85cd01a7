// Compiled as if it sat in level/: the heroes are beneath the level elements, so this builds.
#include "engine/GameObject.h"
#include "hero/PlayerManager.h"
#include "level/Door.h"
