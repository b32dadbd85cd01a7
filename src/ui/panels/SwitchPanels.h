#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// Two views behind one toggle: the toggle on shows `Menu`, off shows `Panel`. A button on the
// same object acts as the toggle, each tap flipping it.
class SwitchPanels : public eng::Component {
    TOVARRA_COMPONENT(SwitchPanels)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void OnToggleClick(bool isActive);
    bool isOn() const { return isOn_; }

    eng::Handle<eng::GameObject> Menu;
    eng::Handle<eng::GameObject> Panel;

private:
    bool isOn_ = true;
};

}  // namespace tovarra
