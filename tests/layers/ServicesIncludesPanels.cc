// Compiled as if it sat in services/: the panel framework is beneath it, so this builds.
#include "ui/panels/ChoiceCard.h"
#include "ui/panels/Panel.h"
