#pragma once

#include <string>

#include "core/Singleton.h"
#include "ui/Panel.h"

namespace tovarra {

// Stand-in for the small message pop-up of the main scene.
class MessagePanel : public Panel, public Singleton<MessagePanel> {
    TOVARRA_COMPONENT(MessagePanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp(std::string message, std::string title);
    std::string shownMessage;
    std::string shownTitle;
};

}  // namespace tovarra
