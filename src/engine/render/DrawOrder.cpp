/*
 * Filters and sorts pointers to a list's items; they point into the list, so they hold until it is
 * changed or destroyed.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <tuple>

namespace eng {

void SortForDrawing(const DrawList& list, std::vector<const DrawItem*>& out) {
    out.clear();
    for (const DrawItem& item : list.items()) {
        if (item.indexCount > 0) {
            out.push_back(&item);
        }
    }
    std::sort(out.begin(), out.end(), [](const DrawItem* a, const DrawItem* b) {
        // The sequence differs between items added through AddTriangles, so an unstable sort
        // suffices.
        return std::tie(a->space, a->sortingLayer, a->orderInLayer, a->sequence) <
               std::tie(b->space, b->sortingLayer, b->orderInLayer, b->sequence);
    });
}

}  // namespace eng
