// Compiled as if it sat in services/: of ui/ only the panel framework is beneath it, so this must
// not build.
#include "ui/GameUI.h"
