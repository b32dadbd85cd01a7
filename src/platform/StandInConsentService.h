#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/IConsentService.h"

namespace tovarra {

// How the stand-in's consent form is answered: the player agrees, the player refuses, or the
// service cannot be reached.
enum class ConsentScript { Given, Refused, Error };

// Our own stand-in for a consent-management service. The stored additional-consent text lives
// wherever the owner keeps it (read, written and removed through the hooks), as a real service
// keeps it in the platform's preferences. Completions come after short delays counted by Step.
class StandInConsentService final : public IConsentService {
public:
    struct Storage {
        std::function<std::string()> read;
        std::function<void(const std::string&)> write;
        std::function<void()> erase;
    };

    // Seconds, as a phone would take them.
    static constexpr double kUpdateSeconds = 0.2;
    static constexpr double kFormSeconds = 0.3;
    static constexpr std::string_view kNoConsent = "NO";
    static constexpr std::string_view kServiceError = "consent service unreachable";
    static constexpr std::string_view kFormClosed = "the form was closed without an answer";

    // `instant`: every answer comes at once, inside the call that asked for it.
    StandInConsentService(Storage storage, std::string providerId, bool instant = false);

    // Shows the form to the player; the answer it hears is true, false, or none when the
    // player closed the form. Without one, the script answers.
    using FormAnswer = std::function<void(std::optional<bool> given)>;
    using FormPresenter = std::function<void(FormAnswer)>;
    void SetFormPresenter(FormPresenter presenter) { presenter_ = std::move(presenter); }

    // The answer every later form gets; set by the automation driver. Main thread only.
    static void SetScript(ConsentScript script);
    static ConsentScript script();
    static std::string_view ScriptName(ConsentScript script);

    // The text a service writes for an answer: the provider among the consented ids when
    // given, among the disclosed ones only when refused.
    static std::string AdditionalConsentFor(bool given, const std::string& providerId);

    void Reset() override;
    void RequestConsentInfoUpdate(bool underAgeOfConsent, Completion done) override;
    void LoadAndShowConsentFormIfRequired(Completion done) override;
    bool CanRequestAds() const override;
    ConsentStatus Status() const override;
    std::string AdditionalConsent() const override;
    void Step(double seconds) override;

    bool isFormShowing() const { return formShowing_; }

private:
    struct Pending {
        double due;
        std::function<void()> run;
    };

    void After(double seconds, std::function<void()> run);
    bool HasStoredAnswer() const;
    void Answer(std::optional<bool> given, const Completion& done);

    Storage storage_;
    std::string providerId_;
    FormPresenter presenter_;
    // A form may answer after the service is gone (its scene closing at exit); it then finds
    // this expired and does nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<Pending> pending_;
    double now_ = 0.0;
    bool instant_;
    double updateSeconds_;
    double formSeconds_;
    bool updated_ = false;
    bool formShowing_ = false;
};

}  // namespace tovarra
