#pragma once

#include "level/ComponentVisibilityRelay.h"

namespace tovarra {

// Tells the hero when one of its drawn parts comes into or out of view.
class VisibleCheck : public ComponentVisibilityRelay {
    TOVARRA_COMPONENT(VisibleCheck)
public:
    static constexpr std::string_view kTargetType = "PlayerController";

protected:
    std::string_view targetType() const override { return kTargetType; }
};

}  // namespace tovarra
