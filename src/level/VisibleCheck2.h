#pragma once

#include "level/ComponentVisibilityRelay.h"

namespace tovarra {

// Tells a teleport portal when its drawn part comes into or out of view; the portal's own
// visibility notices set and clear its isVisible flag.
class VisibleCheck2 : public ComponentVisibilityRelay {
    TOVARRA_COMPONENT(VisibleCheck2)
public:
    static constexpr std::string_view kTargetType = "TeleportPortal";

protected:
    std::string_view targetType() const override { return kTargetType; }
};

}  // namespace tovarra
