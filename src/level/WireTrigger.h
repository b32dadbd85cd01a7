#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "level/Wire.h"

namespace tovarra {

// Marks a piece of a cable; at start it finds the cable it belongs to, on its own object or
// the nearest one above it.
class WireTrigger : public eng::Component {
    TOVARRA_COMPONENT(WireTrigger)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;

    eng::Handle<Wire> wire;
};

}  // namespace tovarra
