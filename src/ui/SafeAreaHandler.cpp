/*
 * Runs once at start: it records the rectangle's old corners, converts the safe area's left margin
 * to canvas units and rewrites the rectangle's size and position.
 */
#include "ui/SafeAreaHandler.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SafeAreaHandler);

void SafeAreaHandler::Start() {
    auto* area = GetComponent<eng::RectTransform>();
    if (area == nullptr) {
        return;
    }
    rect = eng::Screen::safeArea();
    const eng::Vec2 size = area->sizeDelta;
    const eng::Vec2 pivot = area->pivot;
    min = area->anchoredPosition - eng::Vec2{size.x * pivot.x, size.y * pivot.y};
    max = area->anchoredPosition + eng::Vec2{size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)};
    // The safe area is in screen pixels, the offsets in canvas units.
    const eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
    const float scale = canvas != nullptr ? canvas->rootCanvas().scaleFactor() : 1.0f;
    // A margin of 120 pixels at a canvas scale of 2 becomes 60 units; a scale of 0 leaves the
    // pixels undivided.
    const float inset = scale > 0.0f ? rect.x / scale : rect.x;
    const eng::Vec2 offsetMin{inset, 0.0f};
    const eng::Vec2 offsetMax{-inset, 0.0f};
    // With an inset of 60 the width delta is -120; a centred pivot then gives an x position of 60
    // - 60 = 0.
    area->sizeDelta = offsetMax - offsetMin;
    area->anchoredPosition =
        offsetMin + eng::Vec2{area->sizeDelta.x * pivot.x, area->sizeDelta.y * pivot.y};
}

}  // namespace tovarra
