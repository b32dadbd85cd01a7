/*
 * Initialises panels once and hands them out by index. Panels found on direct children are
 * appended to the listed ones, which keep their indexes: with two listed, the first child panel
 * found gets index 2.
 */
#include "ui/panels/PanelManager.h"

#include <exception>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/panels/Panel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PanelManager);

void PanelManager::Reflect(eng::Archive& archive) {
    archive.Field("panels", panels);
}

void PanelManager::Init() {
    if (isInitialised_) {
        return;
    }
    // Set before the work starts, so a nested call returns at once.
    isInitialised_ = true;
    ClaimInstance(*this);
    const std::size_t listed = panels.size();
    for (std::size_t index = 0; index < listed; ++index) {
        if (Panel* panel = panels[index].Get()) {
            panel->Init();
        }
    }
    for (const std::unique_ptr<eng::GameObject>& child : gameObject().children()) {
        Panel* panel = child->GetComponent<Panel>();
        if (panel == nullptr) {
            continue;
        }
        // Added before Init, so a panel that throws still keeps its index.
        panels.emplace_back(panel);
        try {
            panel->Init();
        } catch (const std::exception& failure) {
            eng::Log::Error("{} \n{}", child->name, failure.what());
        }
    }
}

Panel* PanelManager::GetPanel(std::size_t index) const {
    return index < panels.size() ? panels[index].Get() : nullptr;
}

}  // namespace tovarra
