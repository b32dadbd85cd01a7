#pragma once

#include "engine/Component.h"

namespace tovarra {

// Marks the object of a level's saw; it does nothing by itself.
class MainSaw : public eng::Component {
    TOVARRA_COMPONENT(MainSaw)
public:
    bool ReceivesContacts() const override { return false; }
};

}  // namespace tovarra
