/*
 * Finds out whether the player has consented to personalised ads and passes the result to
 * MasterControl::InitLoadAds. Start uses a stored answer when there is one; otherwise
 * ResetCMPConsent requests it, OnConsentInfoUpdated loads the form and OnFormDone reads the
 * outcome. A request ends in InitLoadAds, whether it worked or failed, and that also clears
 * isAsking_. Update has to run for this chain, since it steps the service and opens a form waiting
 * in pendingForm_. Duplicates of the component stay idle because their isPrimary_ is false.
 */
#include "services/GDPRHandler.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/StandInConsentService.h"
#include "services/ConsentPanel.h"
#include "services/MasterControl.h"
#include "services/ServiceSettings.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GDPRHandler);

namespace {

// The service keeps its text in PrefInfo through these three functions; a missing key reads as
// kNoConsent.
std::unique_ptr<StandInConsentService> MakeStandIn(const std::string& providerId, bool instant) {
    StandInConsentService::Storage storage{
        .read =
            [] {
                return PrefInfo::GetString(pref_keys::kAdditionalConsent,
                                           std::string(StandInConsentService::kNoConsent));
            },
        .write =
            [](const std::string& text) {
                PrefInfo::SetString(pref_keys::kAdditionalConsent, text);
            },
        .erase = [] { PrefInfo::DeleteKey(pref_keys::kAdditionalConsent); },
    };
    return std::make_unique<StandInConsentService>(std::move(storage), providerId, instant);
}

}  // namespace

void GDPRHandler::Awake() {
    isPrimary_ = ClaimInstance(*this);
    if (!isPrimary_) {
        return;
    }
    providerId_ = ServiceSettings::Load().consentProviderId;
    // Headless runs get the scripted answer within the first frame, so the ads start when they
    // did before anyone was asked and scripted runs stay repeatable. In a window the player
    // answers on the consent panel, once the main scene has one.
    const bool headless = MasterControl::sdkRunsOnFrames();
    auto standIn = MakeStandIn(providerId_, headless);
    if (!headless) {
        // The request for a form is just kept here; Update opens it once a ConsentPanel exists.
        standIn->SetFormPresenter(
            [this](StandInConsentService::FormAnswer answer) { pendingForm_ = std::move(answer); });
    }
    service_ = std::move(standIn);
}

void GDPRHandler::UseService(std::unique_ptr<IConsentService> service) {
    service_ = std::move(service);
}

void GDPRHandler::OnDestroy() {
    ReleaseInstance(*this);
}

// A player who answered no is not asked again at every start: the answer stands until the
// service itself forgets it.
void GDPRHandler::Start() {
    if (!isPrimary_) {
        return;
    }
    eng::Log::Info("Consent: Start");
    // The consent text is tried first because CanRequestAds alone does not tell a yes from a no: a
    // player who refused may pass it too.
    if (isCMPConsent()) {
        InitLoadAds(true);
    } else if (service_->CanRequestAds()) {
        InitLoadAds(false);
    } else {
        ResetCMPConsent();
    }
}

void GDPRHandler::Update() {
    if (!isPrimary_ || !service_) {
        return;
    }
    service_->Step(time().unscaledDeltaTime);
    if (pendingForm_) {
        ShowPendingForm();
    }
}

void GDPRHandler::ShowPendingForm() {
    ConsentPanel* panel = ConsentPanel::Instance();
    if (panel == nullptr) {
        return;
    }
    // The member is emptied before SetUp, so the next Update does not open the same form again.
    panel->SetUp(std::exchange(pendingForm_, nullptr));
}

// Walks the dot-separated ids between the first and second '~' and compares whole ids. For
// "2~7.12~dv.9" it cuts out "7.12", tries "7" and then "12": provider "12" is found, while "1" and
// "9" are not. A text without '~' or an empty provider id gives false.
bool GDPRHandler::IsConsentedIn(std::string_view text, std::string_view providerId) {
    const std::size_t first = text.find('~');
    if (providerId.empty() || first == std::string_view::npos) {
        return false;
    }
    std::string_view consented = text.substr(first + 1);
    // Without a second '~', find returns npos and the whole rest of the text counts as consented
    // ids.
    consented = consented.substr(0, consented.find('~'));
    while (!consented.empty()) {
        const std::size_t dot = consented.find('.');
        if (consented.substr(0, dot) == providerId) {
            return true;
        }
        consented = dot == std::string_view::npos ? std::string_view{} : consented.substr(dot + 1);
    }
    return false;
}

bool GDPRHandler::ReadConsent(bool logged) const {
    if (!service_) {
        return false;
    }
    const std::string text = service_->AdditionalConsent();
    if (logged) {
        eng::Log::Info("CMPString: {}", text);
    }
    return IsConsentedIn(text, providerId_);
}

bool GDPRHandler::isCMPConsent() const {
    return ReadConsent(true);
}

void GDPRHandler::InitLoadAds(bool isConsent) {
    // Cleared even if there is no MasterControl, so CheckReloadCMP can start another request.
    isAsking_ = false;
    eng::Log::Info("Consent: CMPConsent: {}", ReadConsent(false));
    if (MasterControl* master = MasterControl::Instance()) {
        master->InitLoadAds(isConsent);
    }
}

void GDPRHandler::ResetCMPConsent() {
    if (isAsking_) {
        return;
    }
    // Set before the request, because a callback that runs inside the call clears it again in
    // InitLoadAds.
    isAsking_ = true;
    service_->Reset();
    eng::Log::Info("Consent: request");
    service_->RequestConsentInfoUpdate(
        false, [this](const std::string& error) { OnConsentInfoUpdated(error); });
}

// A service that cannot be reached has no answer from the player, so the ads get none.
void GDPRHandler::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        InitLoadAds(false);
        eng::Log::Info("Consent: {}", error);
        return;
    }
    service_->LoadAndShowConsentFormIfRequired(
        [this](const std::string& formError) { OnFormDone(formError); });
}

void GDPRHandler::OnFormDone(const std::string& error) {
    if (!error.empty()) {
        InitLoadAds(false);
        eng::Log::Error("Consent: Error {}", error);
        return;
    }
    eng::Log::Info("Consent: No error");
    // A form that ends without an error may still leave no answer; the ads then start without
    // consent and CheckReloadCMP can ask again.
    if (!service_->CanRequestAds()) {
        InitLoadAds(false);
        return;
    }
    const bool consent = ReadConsent(false);
    eng::Log::Info("Consent: START 03 : {}", consent);
    InitLoadAds(consent);
}

void GDPRHandler::CheckReloadCMP() {
    if (!isPrimary_ || !service_) {
        return;
    }
    const bool canRequest = service_->CanRequestAds();
    eng::Log::Info("Consent: Reload =>>> CanRequestAds {} isCMP: {}", canRequest,
                   ReadConsent(false));
    if (!canRequest && !isAsking_) {
        ResetCMPConsent();
    }
}

}  // namespace tovarra
