#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// The items of a list in drawing order: world before screen, then sorting layer, order in
// layer, and submission order. Items without triangles are left out.
void SortForDrawing(const DrawList& list, std::vector<const DrawItem*>& out);

}  // namespace eng
