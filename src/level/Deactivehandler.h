#pragma once

#include "engine/Component.h"

namespace tovarra {

// Lets an animation hide the object it plays on: its last frame calls the "Deactive" event.
class Deactivehandler : public eng::Component {
    TOVARRA_COMPONENT(Deactivehandler)
public:
    static constexpr const char* kDeactiveEvent = "Deactive";

    void Awake() override;
    void Deactive();
};

}  // namespace tovarra
