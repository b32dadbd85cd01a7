#pragma once

#include "engine/Component.h"

namespace eng {

// Clips everything below its object to its rectangle, for drawing and for pointers alike:
// the viewport of a scrolled list. A turned mask clips to its upright bounds.
class RectMask : public Component {
    TOVARRA_COMPONENT(RectMask)
public:
    void Reflect(Archive& archive) override {}
};

}  // namespace eng
