#pragma once

#include "engine/Component.h"

namespace eng {

// Keeps its object's rectangle inside the part of the screen that notches and system bars
// leave free, by driving the anchors of its RectTransform (added when missing). Put it on a
// full-screen child of a canvas and lay the content out inside it.
class SafeArea : public Component {
    TOVARRA_COMPONENT(SafeArea)
public:
    // Which edges follow the safe area; the others stay at the parent's edge.
    bool fitLeft = true;
    bool fitRight = true;
    bool fitTop = true;
    bool fitBottom = true;

    void Reflect(Archive& archive) override;
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // The safe rectangle in canvas units of this object's root canvas.
    Rect SafeCanvasRect() const;
    void Apply();
};

}  // namespace eng
