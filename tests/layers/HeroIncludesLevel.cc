// Compiled as if it sat in hero/: the level elements are above the heroes, so this must not build.
#include "level/Door.h"
