#include "services/SocialManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "platform/StandInShareService.h"
#include "services/MasterControl.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SocialManager);

void SocialManager::Awake() {
    isPrimary_ = ClaimInstance(*this);
    if (!isPrimary_) {
        return;
    }
    settings_ = ServiceSettings::Load();
    service_ = std::make_unique<StandInShareService>(!MasterControl::sdkRunsOnFrames());
    eng::Log::Info("SocialManager: the social SDK is ready; the app is activated");
}

void SocialManager::OnDestroy() {
    ReleaseInstance(*this);
}

void SocialManager::UseService(std::unique_ptr<IShareService> service) {
    // Takes ownership and destroys the previous service, so pointers got earlier from service()
    // become invalid. A null one turns sharing off.
    service_ = std::move(service);
}

void SocialManager::Login(std::function<void(bool)> done) {
    // Having no service counts as a failed login; done is still called, with false, before Login
    // returns.
    const bool loggedIn = service_ && service_->Login();
    if (!loggedIn) {
        eng::Log::Info("User cancelled login");
    }
    if (done) {
        done(loggedIn);
    }
}

void SocialManager::ShareLink() {
    if (!service_) {
        return;
    }
    if (!service_->isLoggedIn()) {
        Login();
        return;
    }
    if (settings_.shareLink.empty()) {
        eng::Log::Info("ShareLink Error: no share link in {}", ServiceSettings::kFile);
        return;
    }
    const std::string error = service_->ShareLink(
        {settings_.shareTitle, settings_.shareDescription, settings_.shareLink});
    // The service reports success as an empty text, otherwise the reason.
    if (error.empty()) {
        eng::Log::Info("ShareLink success!");
    } else {
        eng::Log::Info("ShareLink Error: {}", error);
    }
}

void SocialManager::SendGameRequest() {
    if (!service_) {
        return;
    }
    if (!service_->isLoggedIn()) {
        Login();
        return;
    }
    const std::string error = service_->SendGameRequest(kRequestTitle, kRequestMessage);
    if (error.empty()) {
        eng::Log::Info("request success!");
    } else {
        eng::Log::Info("request Error: {}", error);
    }
}

}  // namespace tovarra
