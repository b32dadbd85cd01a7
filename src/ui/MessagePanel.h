#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "ui/panels/CardText.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// A short message with a title and an OK button; the back key closes it as OK does.
class MessagePanel : public Panel, public Singleton<MessagePanel> {
    TOVARRA_COMPONENT(MessagePanel)
public:
    static constexpr const char* kOkIcon = "sprites/ui/icon_next.svg";
    static constexpr const char* kTitleKey = "/Common/MessageText";
    static constexpr const char* kTitleFallback = "MESSAGE";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // The texts follow the language while the message is up.
    void SetUp(CardText message, CardText title = CardText::Entry(kTitleKey, kTitleFallback));
    std::string shownMessage;
    std::string shownTitle;
};

}  // namespace tovarra
