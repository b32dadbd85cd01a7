#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the panel that covers the screen while an ad loads.
class AdPanel : public Panel, public Singleton<AdPanel> {
    TOVARRA_COMPONENT(AdPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void Init();
    bool isInit = false;
};

}  // namespace tovarra
