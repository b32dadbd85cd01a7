#pragma once

#include "engine/Component.h"

namespace eng {

// Base of the engine's own physics components. Contact callbacks only matter to objects holding
// something else, so the per-step "stay" work is skipped for objects made of these alone.
class PhysicsComponent : public Component {
public:
    bool ReceivesContacts() const override { return false; }

protected:
    PhysicsComponent() = default;
};

}  // namespace eng
