#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the loader scene's message pop-up.
class MessagePanel2 : public Panel, public Singleton<MessagePanel2> {
    TOVARRA_COMPONENT(MessagePanel2)
public:
    void Awake() override { ClaimInstance(*this); }
    // Makes the panel usable without the main scene's panel manager.
    void Init();
    bool isInit = false;
};

}  // namespace tovarra
