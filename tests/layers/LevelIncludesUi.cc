// Compiled as if it sat in level/: the screens are above the level elements, so this must not build.
#include "ui/Home.h"
