#include "ui/MessagePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel);

void MessagePanel::SetUp(CardText message, CardText title) {
    shownMessage = message.Text();
    shownTitle = title.Text();
    eng::Log::Info("MessagePanel.SetUp title='{}' message='{}'", shownTitle, shownMessage);
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(std::move(title), std::move(message),
                    {{kOkIcon, CardText::Entry("/Common/OkText", "OK"), [this] { Close(); }}});
    }
}

}  // namespace tovarra
