#include "ui/MessagePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel);

void MessagePanel::SetUp(std::string message, std::string title) {
    shownMessage = std::move(message);
    shownTitle = std::move(title);
    eng::Log::Info("MessagePanel.SetUp title='{}' message='{}'", shownTitle, shownMessage);
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(shownTitle, shownMessage,
                    {{kOkIcon, eng::Localization::Shared().Get("/Common/OkText", "OK"),
                      [this] { Close(); }}});
    }
}

}  // namespace tovarra
