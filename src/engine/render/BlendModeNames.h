#pragma once

#include "engine/Archive.h"
#include "engine/render/DrawList.h"

// Content files name blend modes; one definition for every component that has one.
TOVARRA_ENUM_NAMES(eng::BlendMode, "Alpha", "Additive", "Multiply", "Opaque");
