#include "services/MasterControl.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MasterControl);

void MasterControl::Awake() {
    if (!ClaimInstance(*this)) {
        eng::Log::Info("MasterControl: one already runs; removing the copy from this scene");
        world().Destroy(gameObject());
        return;
    }
    gameObject().root()->dontDestroyOnLoad = true;
}

void MasterControl::Reflect(eng::Archive& archive) {
    archive.Field("hasInternet", hasInternet);
    archive.Field("showsInterstitial", showsInterstitial);
    archive.Field("rewardedAnswer", rewardedAnswer);
}

bool MasterControl::ShowInterstitialAd() {
    eng::Log::Info("MasterControl.ShowInterstitialAd shown={}", showsInterstitial);
    if (showsInterstitial) {
        ++interstitialCount;
    }
    return showsInterstitial;
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> onDone) {
    eng::Log::Info(
        "MasterControl.ShowRewardedAd answer={}",
        eng::EnumNames<RewardedAdAnswer>::kNames[static_cast<std::size_t>(rewardedAnswer)]);
    if (onDone) {
        onDone(rewardedAnswer == RewardedAdAnswer::Pay);
    }
}

bool MasterControl::HasInternet() {
    MasterControl* master = Instance();
    return master != nullptr && master->hasInternet;
}

}  // namespace tovarra
