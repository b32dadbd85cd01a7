#include "services/AdPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AdPanel);

void AdPanel::Init() {
    isInit = true;
    eng::Log::Info("AdPanel.Init");
}

}  // namespace tovarra
