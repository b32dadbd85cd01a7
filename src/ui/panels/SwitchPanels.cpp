/*
 * Flips between two views: OnToggleClick stores the new state, then activates one object and
 * deactivates the other, skipping an empty handle.
 */
#include "ui/panels/SwitchPanels.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SwitchPanels);

void SwitchPanels::Reflect(eng::Archive& archive) {
    archive.Field("Menu", Menu);
    archive.Field("Panel", Panel);
    archive.Field("isOn", isOn_);
}

void SwitchPanels::Awake() {
    if (eng::Button* toggle = GetComponent<eng::Button>()) {
        // isOn_ is read at click time, so a direct call to OnToggleClick in between is taken into
        // account.
        toggle->onClick.Add(*this, [this] { OnToggleClick(!isOn_); });
    }
}

void SwitchPanels::OnToggleClick(bool isActive) {
    isOn_ = isActive;
    if (eng::GameObject* menu = Menu.Get()) {
        menu->SetActive(isActive);
    }
    if (eng::GameObject* panel = Panel.Get()) {
        panel->SetActive(!isActive);
    }
}

}  // namespace tovarra
