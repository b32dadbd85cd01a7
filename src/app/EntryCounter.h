#pragma once

#include "engine/Component.h"

namespace tovarra {

// Counts the colliders that enter this object's trigger; the demo scene shows through it that
// trigger contacts reach components.
class EntryCounter final : public eng::Component {
    TOVARRA_COMPONENT(EntryCounter)

public:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    int entries() const { return entries_; }

private:
    int entries_ = 0;
};

}  // namespace tovarra
