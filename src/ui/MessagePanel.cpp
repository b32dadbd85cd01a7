#include "ui/MessagePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel);

void MessagePanel::SetUp(std::string message, std::string title) {
    shownMessage = std::move(message);
    shownTitle = std::move(title);
    eng::Log::Info("MessagePanel.SetUp title='{}' message='{}'", shownTitle, shownMessage);
    Open();
}

}  // namespace tovarra
