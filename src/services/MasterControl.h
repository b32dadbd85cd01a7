#pragma once

#include <functional>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "services/MasterAdsController.h"

namespace tovarra {

// How the rewarded-ad stand-in answers a request: the reward is paid, the ad fails while
// showing, or no ad is ready to show.
enum class RewardedAdAnswer { Pay, Fail, None };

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
    // Plays a rewarded video; `onDone` hears true once when it paid out, false when it failed
    // or none was ready. The stand-in answers at once, as the driver's "ads" command set it.
    void ShowRewardedAd(std::function<void(bool)> onDone);
    static bool HasInternet();

    MasterAdsController adsController;
    bool hasInternet = true;
    bool showsInterstitial = false;
    // Set by the automation driver's "ads" command.
    RewardedAdAnswer rewardedAnswer = RewardedAdAnswer::Pay;
    int interstitialCount = 0;
};

}  // namespace tovarra

TOVARRA_ENUM_NAMES(tovarra::RewardedAdAnswer, "Pay", "Fail", "None");
