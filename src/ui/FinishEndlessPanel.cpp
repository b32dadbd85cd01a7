#include "ui/FinishEndlessPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishEndlessPanel);

void FinishEndlessPanel::SetUp(std::string message) {
    shownMessage = std::move(message);
    eng::Log::Info("FinishEndlessPanel.SetUp message='{}'", shownMessage);
    Open();
}

}  // namespace tovarra
