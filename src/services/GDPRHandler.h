#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "platform/IConsentService.h"

namespace tovarra {

// Asks for the player's advertising consent through the consent service and then starts the
// ads with exactly the consent found: an answer either way, or no consent when the service
// fails. Lives on the persistent master object beside MasterControl.
class GDPRHandler : public eng::Component, public Singleton<GDPRHandler> {
    TOVARRA_COMPONENT(GDPRHandler)
public:
    // Before MasterControl's first frame, so an answer known at start has the ads load in
    // that frame. MasterControl is awake by then: it makes its ad network on creation.
    int ExecutionOrder() const override { return -1010; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Whether the stored additional-consent text lists our provider among the consented ids.
    bool isCMPConsent() const;
    void InitLoadAds(bool isConsent);
    void ResetCMPConsent();
    void OnConsentInfoUpdated(const std::string& error);
    // After every level result: asks again only a player who has not answered yet.
    void CheckReloadCMP();

    // The additional-consent text reads "<version>~<consented ids>~dv.<disclosed ids>", ids
    // separated by dots; only the consented part counts.
    static bool IsConsentedIn(std::string_view text, std::string_view providerId);

    IConsentService* service() { return service_.get(); }
    const std::string& providerId() const { return providerId_; }
    bool isAsking() const { return isAsking_; }
    // Replaces the service, for tests; call before Start.
    void UseService(std::unique_ptr<IConsentService> service);

private:
    void OnFormDone(const std::string& error);
    void ShowPendingForm();
    bool ReadConsent(bool logged) const;

    std::unique_ptr<IConsentService> service_;
    std::string providerId_;
    // A form the consent service asked to show before any scene had a consent panel.
    std::function<void(std::optional<bool>)> pendingForm_;
    bool isPrimary_ = false;
    bool isAsking_ = false;
};

}  // namespace tovarra
