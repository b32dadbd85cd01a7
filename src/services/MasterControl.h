#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"
#include "services/MasterAdsController.h"

namespace tovarra {

// Stand-in for the persistent master object's ad layer. It survives scene loads; a second one
// arriving with a later scene removes itself.
class MasterControl : public eng::Component, public Singleton<MasterControl> {
    TOVARRA_COMPONENT(MasterControl)
public:
    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Reflect(eng::Archive& archive) override;

    // Whether an interstitial is shown when asked; the automation driver's "ads" command sets it.
    bool ShowInterstitialAd();
    static bool HasInternet();

    MasterAdsController adsController;
    bool hasInternet = true;
    bool showsInterstitial = false;
    int interstitialCount = 0;
};

}  // namespace tovarra
