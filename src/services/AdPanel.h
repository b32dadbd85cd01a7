#pragma once

#include "core/common/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Holds the place of the banner at the bottom of the screen: shown while a banner is up.
class AdPanel : public eng::Component, public Singleton<AdPanel> {
    TOVARRA_COMPONENT(AdPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void Init();
    void SetActive(bool shown);
    bool isInit = false;
};

}  // namespace tovarra
