#pragma once

#include "engine/Component.h"

namespace tovarra {

// One of the interchangeable content blocks inside a panel; the panel fills the one it shows.
class SubPanel : public eng::Component {
    TOVARRA_COMPONENT(SubPanel)
public:
    virtual void SetUp() {}
    void SetActive(bool active);
};

}  // namespace tovarra
