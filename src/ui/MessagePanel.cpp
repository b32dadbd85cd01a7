/*
 * Fills a choice card with a title, a message and one OK button that closes the panel.
 */
#include "ui/MessagePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MessagePanel);

void MessagePanel::SetUp(CardText message, CardText title, bool holdsBack) {
    // A caller passing the plain default title gets its localized entry instead, as ShowComingSoon
    // does.
    if (title.Text() == kTitleFallback) {
        title = CardText::Entry(kTitleKey, kTitleFallback);
    }
    // Copied here because both texts are moved into the card below.
    shownMessage = message.Text();
    shownTitle = title.Text();
    eng::Log::Info("MessagePanel.SetUp title='{}' message='{}'", shownTitle, shownMessage);
    overrideBack = holdsBack;
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(std::move(title), std::move(message),
                    {{kOkIcon, CardText::Entry("/Common/OkText", "OK"), [this] { Close(); }}});
    }
}

void MessagePanel::ShowComingSoon() {
    SetUp(CardText::Entry(kComingSoonKey, kComingSoonFallback), kTitleFallback);
}

}  // namespace tovarra
