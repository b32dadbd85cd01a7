/*
 * Sits between the game and its ad controller and holds the one callback a rewarded request must
 * answer. Awake lets a single instance claim the role, builds the mediation adapter and gives the
 * controller hooks for time scale, pitch and reward results. Ads start later, when InitLoadAds
 * passes on the consent; until then a rewarded request is refused unless the test switch is on. In
 * each Update, app pause, resume and focus events are handled before the controller steps.
 * Rewarded results, early refusals included, leave through EndRewarded.
 */
#include "services/MasterControl.h"

#include <memory>

#include <nlohmann/json.hpp>
#include "engine/ComponentRegistry.h"

#include "engine/JsonAccess.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/InputState.h"
#include "platform/StandInAdSdk.h"
#include "platform/StandInUrlOpener.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/MediationAdapter.h"
#include "services/SoundManager.h"

namespace tovarra {
namespace {

// Kept outside any instance, so the switch can be set before a MasterControl exists and outlasts
// it.
bool& TestAdSwitch() {
    static bool on = false;
    return on;
}

bool& SdkRunsOnFrames() {
    static bool onFrames = true;
    return onFrames;
}

// A missing file, a root that is not an object or a non-text "appKey" gives an empty key. The
// adapter is still built with it, and its Init logs that no key is set.
std::string ReadAppKey() {
    const eng::Json* settings = eng::Resources::LoadJson(MasterControl::kSettingsFile);
    if (settings == nullptr || !settings->is_object() || !settings->contains("appKey") ||
        !(*settings)["appKey"].is_string()) {
        eng::Log::Error("{}: no text \"appKey\"; ads stay off", MasterControl::kSettingsFile);
        return {};
    }
    return (*settings)["appKey"].get<std::string>();
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(MasterControl);

namespace {
IUrlOpener*& InstalledUrlOpener() {
    static IUrlOpener* opener = nullptr;
    return opener;
}
}  // namespace

bool MasterControl::OpenURL(const std::string& url) {
    IUrlOpener* opener = InstalledUrlOpener();
    return (opener != nullptr ? *opener : StandInUrlOpener::Shared()).Open(url);
}

void MasterControl::SetUrlOpener(IUrlOpener* opener) {
    InstalledUrlOpener() = opener;
}

void MasterControl::SetTestAd(bool on) {
    TestAdSwitch() = on;
}

bool MasterControl::testAd() {
    return TestAdSwitch();
}

void MasterControl::SetSdkRunsOnFrames(bool onFrames) {
    SdkRunsOnFrames() = onFrames;
}

bool MasterControl::sdkRunsOnFrames() {
    return SdkRunsOnFrames();
}

void MasterControl::InitLoadAds(bool isConsent) {
    // The adapter stores the consent before Init, so the SDK starts with the player's answer. The
    // adapter is null until Awake has claimed the role.
    if (adapter_ != nullptr) {
        adapter_->SetConsent(isConsent);
    }
    adsController.Init();
}

bool MasterControl::adConsent() const {
    return adapter_ != nullptr && adapter_->consent();
}

void MasterControl::Awake() {
    // A losing copy returns with isPrimary_ still false and no adapter, so its own Start, Update
    // and FixedUpdate do nothing.
    if (!ClaimInstance(*this)) {
        eng::Log::Info("MasterControl: one already runs; removing the copy from this scene");
        world().Destroy(gameObject());
        return;
    }
    isPrimary_ = true;
    gameObject().root()->dontDestroyOnLoad = true;
    auto adapter = std::make_unique<MediationAdapter>(
        std::make_unique<StandInAdSdk>(SdkRunsOnFrames()), ReadAppKey());
    // The raw pointer is taken before ownership moves into adsController; afterwards it serves
    // only to set and read the consent.
    adapter_ = adapter.get();
    adsController.AddNetwork(std::move(adapter));
    // The hooks test this handle before use: once it no longer holds, timeScale answers 1 and the
    // others that use it do nothing.
    eng::Handle<MasterControl> self(this);
    adsController.SetHost({
        .timeScale = [self] { return self ? self->world().time().timeScale : 1.0f; },
        .setTimeScale =
            [self](float scale) {
                if (self) {
                    self->world().time().timeScale = scale;
                }
            },
        .setPitch =
            [](float pitch) {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->ChangePitch(pitch);
                }
            },
        .rewardedEnded =
            [self](bool paid) {
                if (self) {
                    self->EndRewarded(paid);
                }
            },
    });
}

// The ads start from the consent handler once it knows the player's answer.
void MasterControl::Start() {
    if (isPrimary_) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->Init();
        }
    }
}

void MasterControl::Update() {
    if (isPrimary_) {
        HandleAppEvents();
        // The rewarded wait counts scaled time, while a network's Update takes unscaled time,
        // which keeps running while an open ad holds the time scale at 0.
        adsController.Update(time().deltaTime(), time().unscaledDeltaTime);
    }
}

void MasterControl::HandleAppEvents() {
    const auto* input = world().GetSystem<eng::InputState>();
    if (input == nullptr) {
        return;
    }
    for (eng::AppEvent event : input->appEvents()) {
        switch (event) {
            case eng::AppEvent::Paused:
                adsController.OnApplicationPause(true);
                break;
            case eng::AppEvent::Resumed:
                adsController.OnApplicationPause(false);
                break;
            case eng::AppEvent::FocusGained:
                // The switch is read when focus returns, not when the delay ends.
                if (Config::focusAd) {
                    Invoke([this] { ShowInter(); }, kFocusAdDelaySeconds);
                }
                break;
            default:
                break;
        }
    }
}

void MasterControl::ShowInter() {
    // The event is logged only when the controller accepted the show, not for each regained focus.
    if (ShowInterstitialAd()) {
        AnalyticsManager::LogEvent(kFocusAdEvent);
    }
}

void MasterControl::FixedUpdate() {
    if (isPrimary_) {
        adsController.FixedUpdate();
    }
}

void MasterControl::Reflect(eng::Archive& archive) {
    archive.Field("hasInternet", hasInternet);
}

bool MasterControl::ShowInterstitialAd() {
    return adsController.ShowInterstitial();
}

void MasterControl::ShowRewardedAd(std::function<void(bool)> onDone) {
    // Stored first, so that each early exit below can answer the caller through EndRewarded.
    rewardCallBack_ = std::move(onDone);
    if (testAd()) {
        EndRewarded(true);
        return;
    }
    if (!adsController.checkInit()) {
        eng::Log::Warn(
            "MasterControl: a rewarded video was asked before the ads started; "
            "refused");
        EndRewarded(false);
        return;
    }
    if (!HasInternet()) {
        // The caller hears false before the notice is raised. That answer also uses up the
        // callback, so RetryRewardedAd then has nothing to ask for unless a new request was made.
        EndRewarded(false);
        onNoInternet().Invoke();
        return;
    }
    adsController.ShowRewardedVideo();
}

void MasterControl::RetryRewardedAd() {
    if (rewardCallBack_) {
        ShowRewardedAd(std::move(rewardCallBack_));
    }
}

void MasterControl::CancelRewardedAd() {
    adsController.CancelRewarded();
}

void MasterControl::ShowBanner() {
    adsController.ShowBanner();
}

void MasterControl::HideBanner() {
    adsController.HideBanner();
}

eng::Event<>& MasterControl::onNoInternet() {
    static eng::Event<> noInternet;
    return noInternet;
}

bool MasterControl::HasInternet() {
    MasterControl* master = Instance();
    // Having no master instance counts as being offline.
    if (master == nullptr || !master->hasInternet) {
        eng::Log::Info("Error. Check internet connection!");
        return false;
    }
    return true;
}

// Each request's callback runs at most once: it is taken out before it is called.
void MasterControl::EndRewarded(bool paid) {
    // The member is already empty while the callback runs, so a callback that asks for another
    // video stores its own without it being cleared afterwards.
    std::function<void(bool)> callback = std::exchange(rewardCallBack_, nullptr);
    if (!callback) {
        return;
    }
    if (paid) {
        eng::Log::Info("ON REWARD CALLBACK");
    }
    callback(paid);
}

}  // namespace tovarra
