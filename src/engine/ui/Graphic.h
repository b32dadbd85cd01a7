#pragma once

#include "engine/Component.h"
#include "engine/ui/UIPainter.h"

namespace eng {

class RectTransform;

// Something a canvas draws for its object's rectangle (an image or a label). Raycast targets
// catch pointers inside their rectangle, which then go to the nearest button above them.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(Archive& archive) override;
    bool ReceivesContacts() const override { return false; }

    // Writes the geometry for `rect` (the object's rectangle in its layout space).
    virtual void Paint(UIPainter& painter, const Rect& rect) = 0;

    // Set by buttons for their pressed and disabled looks; multiplies color, not saved.
    Color stateTint = Color::White();
    Color TintedColor() const;
};

}  // namespace eng
