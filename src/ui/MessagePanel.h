#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "ui/panels/CardText.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// A short message with a title and an OK button; the back key closes it as OK does, unless
// the caller holds the back key for it.
class MessagePanel : public Panel, public Singleton<MessagePanel> {
    TOVARRA_COMPONENT(MessagePanel)
public:
    static constexpr const char* kOkIcon = "sprites/ui/icon_next.svg";
    static constexpr const char* kTitleKey = "/Common/MessageText";
    static constexpr const char* kTitleFallback = "MESSAGE";
    static constexpr const char* kComingSoonKey = "/Common/ComingSoonText";
    static constexpr const char* kComingSoonFallback = "Coming soon!";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // The texts follow the language while the message is up. A title that reads exactly
    // "MESSAGE" stands for the localized word.
    void SetUp(CardText message, CardText title = CardText::Entry(kTitleKey, kTitleFallback),
               bool holdsBack = false);
    void ShowComingSoon();
    std::string shownMessage;
    std::string shownTitle;
};

}  // namespace tovarra
