/*
 * Sets up a headless game for the ad tests, with one object carrying the master and the consent
 * handler. The ads start only once frames run, so a test calls Advance before it relies on them.
 * The ad script, the showing-ad flag and the sent events are static, so they are reset both before
 * and after each rig.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "../app/AutomationTestRig.h"
#include "core/common/GameMode.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/World.h"
#include "platform/StandInAdSdk.h"
#include "platform/StandInConsentService.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRHandler.h"
#include "services/LocalNotificationManager.h"
#include "services/MasterControl.h"
#include "services/ServiceSettings.h"

namespace tovarra::testing {

// A headless game with only the master object, the ad stand-in scripted before it starts.
class AdsRig {
public:
    explicit AdsRig(RewardedScript rewarded = RewardedScript::Pay,
                    InterstitialScript interstitial = InterstitialScript::Show) {
        StandInAdSdk::SetScript(rewarded, interstitial);
        LocalNotificationManager::SetShowingAd(false);
        AnalyticsManager::ClearSentEvents();
        // A player who said yes before: the consent handler starts the ads with the master.
        PrefInfo::SetString(pref_keys::kAdditionalConsent,
                            StandInConsentService::AdditionalConsentFor(
                                true, ServiceSettings::Load().consentProviderId));
        eng::GameObject& object = rig.app().world().CreateObject("Master");
        master = object.AddComponent<MasterControl>();
        object.AddComponent<GDPRHandler>();
    }
    ~AdsRig() {
        StandInAdSdk::SetScript(RewardedScript::Pay, InterstitialScript::Show);
        LocalNotificationManager::SetShowingAd(false);
        AnalyticsManager::ClearSentEvents();
    }

    void Advance(double seconds) {
        // Doubled braces are fmt's escape for single ones: Advance(0.5) sends
        // {"cmd":"advance","seconds":0.5}.
        rig.Ask(fmt::format(R"({{"cmd":"advance","seconds":{}}})", seconds));
    }
    // Returned by reference so that a test can also set the scale.
    float& timeScale() { return rig.app().world().time().timeScale; }
    int EventCount(const std::string& name) const {
        int count = 0;
        for (const std::string& sent : AnalyticsManager::SentEvents()) {
            count += sent == name;
        }
        return count;
    }
    // Asks for a video whose answers are counted.
    void AskRewarded() {
        // The callback captures this, so the rig must outlive any video still waiting for its
        // answer.
        master->ShowRewardedAd([this](bool paid) { (paid ? paidCalls : unpaidCalls) += 1; });
    }

    AutomationRig rig;
    // Belongs to the world inside rig and is valid only as long as that is.
    MasterControl* master = nullptr;
    int paidCalls = 0;
    int unpaidCalls = 0;
};

}  // namespace tovarra::testing
