#pragma once

#include <functional>
#include <string>

namespace tovarra {

// What the consent-management service answers once it has asked the player.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// The small surface a consent-management SDK offers. Its completions arrive through Step on the
// main thread, so the game never sees them on another thread.
class IConsentService {
public:
    // An empty error text means the step succeeded.
    using Completion = std::function<void(const std::string& error)>;

    virtual ~IConsentService() = default;

    // Forgets the stored consent, as if the player had never answered.
    virtual void Reset() = 0;
    virtual void RequestConsentInfoUpdate(bool underAgeOfConsent, Completion done) = 0;
    // Shows the consent form when the service says the player must answer it.
    virtual void LoadAndShowConsentFormIfRequired(Completion done) = 0;
    // Whether the player has answered (either way) or needs not answer.
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;
    // The additional-consent text the service keeps for the ad networks ("NO" when none).
    virtual std::string AdditionalConsent() const = 0;
    virtual void Step(double seconds) = 0;
};

}  // namespace tovarra
