/*
 * Logs and flags initialisation, and shows or hides the panel by switching its whole game object.
 */
#include "services/AdPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AdPanel);

void AdPanel::Init() {
    isInit = true;
    eng::Log::Info("AdPanel.Init");
}

void AdPanel::SetActive(bool shown) {
    gameObject().SetActive(shown);
}

}  // namespace tovarra
