/*
 * Plays out a consent flow in two steps, each ending in a completion that gets an empty text on
 * success or a reason on failure. RequestConsentInfoUpdate has to succeed first, then
 * LoadAndShowConsentFormIfRequired shows a form unless an answer is already stored. Delayed work
 * goes through After into a queue ordered by due time, which Step runs; an instant service runs it
 * on the spot. Whether ads may be requested is read from the storage each time.
 */
#include "platform/StandInConsentService.h"

#include <algorithm>
#include <utility>

namespace tovarra {
namespace {

ConsentScript& Script() {
    static ConsentScript script = ConsentScript::Given;
    return script;
}

// Ids of other ad technology providers, so the text looks like one a real service writes.
constexpr std::string_view kOtherConsented = "1301.2357";
constexpr std::string_view kOtherDisclosed = "9.21.81";

}  // namespace

StandInConsentService::StandInConsentService(Storage storage, std::string providerId, bool instant)
    : storage_(std::move(storage)),
      providerId_(std::move(providerId)),
      instant_(instant),
      updateSeconds_(instant ? 0.0 : kUpdateSeconds),
      formSeconds_(instant ? 0.0 : kFormSeconds) {}

void StandInConsentService::SetScript(ConsentScript script) {
    Script() = script;
}

ConsentScript StandInConsentService::script() {
    return Script();
}

std::string_view StandInConsentService::ScriptName(ConsentScript script) {
    switch (script) {
        case ConsentScript::Refused:
            return "refused";
        case ConsentScript::Error:
            return "error";
        default:
            return "given";
    }
}

std::string StandInConsentService::AdditionalConsentFor(bool given, const std::string& providerId) {
    if (given) {
        // For provider 7 this gives 2~7.1301.2357~dv.9.21.81, and a refusal gives 2~~dv.7.9.21.81,
        // with the consented part empty.
        return "2~" + providerId + "." + std::string(kOtherConsented) + "~dv." +
               std::string(kOtherDisclosed);
    }
    return "2~~dv." + providerId + "." + std::string(kOtherDisclosed);
}

void StandInConsentService::Reset() {
    if (storage_.erase) {
        storage_.erase();
    }
    updated_ = false;
}

void StandInConsentService::RequestConsentInfoUpdate(bool, Completion done) {
    After(updateSeconds_, [this, done = std::move(done)] {
        // The script is read when the completion runs, so a change made during the delay still
        // counts.
        const bool reached = Script() != ConsentScript::Error;
        updated_ = reached;
        if (done) {
            done(reached ? std::string{} : std::string(kServiceError));
        }
    });
}

void StandInConsentService::LoadAndShowConsentFormIfRequired(Completion done) {
    if (!updated_) {
        // Even a ready reply goes through After, so outside instant mode the caller hears it from
        // Step and not inside this call.
        After(0.0, [done = std::move(done)] {
            if (done) {
                done("the consent information was not updated first");
            }
        });
        return;
    }
    if (HasStoredAnswer()) {
        After(0.0, [done = std::move(done)] {
            if (done) {
                done({});
            }
        });
        return;
    }
    formShowing_ = true;
    if (presenter_) {
        presenter_([this, life = std::weak_ptr<int>(life_),
                    done = std::move(done)](std::optional<bool> given) {
            // Checked before any member is touched, since the service may be gone by now; done is
            // then not called.
            if (life.expired()) {
                return;
            }
            formShowing_ = false;
            Answer(given, done);
        });
        return;
    }
    After(formSeconds_, [this, done = std::move(done)] {
        formShowing_ = false;
        const ConsentScript answer = Script();
        if (answer == ConsentScript::Error) {
            if (done) {
                done(std::string(kServiceError));
            }
            return;
        }
        Answer(answer == ConsentScript::Given, done);
    });
}

void StandInConsentService::Answer(std::optional<bool> given, const Completion& done) {
    // Nothing is stored, so the next request can show the form again.
    if (!given) {
        if (done) {
            done(std::string(kFormClosed));
        }
        return;
    }
    if (storage_.write) {
        storage_.write(AdditionalConsentFor(*given, providerId_));
    }
    if (done) {
        done({});
    }
}

bool StandInConsentService::HasStoredAnswer() const {
    // A stored refusal counts as an answer too; an empty text or NO does not.
    const std::string text = AdditionalConsent();
    return !text.empty() && text != kNoConsent;
}

// An answer either way lets ads be requested; only a player who never answered blocks them.
bool StandInConsentService::CanRequestAds() const {
    return HasStoredAnswer();
}

ConsentStatus StandInConsentService::Status() const {
    if (HasStoredAnswer()) {
        return ConsentStatus::Obtained;
    }
    return updated_ ? ConsentStatus::Required : ConsentStatus::Unknown;
}

std::string StandInConsentService::AdditionalConsent() const {
    std::string text = storage_.read ? storage_.read() : std::string{};
    return text.empty() ? std::string(kNoConsent) : text;
}

void StandInConsentService::After(double seconds, std::function<void()> run) {
    if (instant_) {
        run();
        return;
    }
    Pending entry{now_ + seconds, std::move(run)};
    // upper_bound puts an entry behind those with the same due time, so they run in the order
    // asked.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), entry.due,
                               [](double due, const Pending& p) { return due < p.due; });
    pending_.insert(at, std::move(entry));
}

// A completion may ask for the next step, which lands in pending_ while this loop runs.
void StandInConsentService::Step(double seconds) {
    now_ += std::max(0.0, seconds);
    while (!pending_.empty() && pending_.front().due <= now_) {
        // Taken out before it runs, because run may insert into pending_ and invalidate the front
        // entry. A new entry due at once still runs in this loop, while a scripted form asked for
        // at 0.5 is due at 0.8 and waits.
        std::function<void()> run = std::move(pending_.front().run);
        pending_.erase(pending_.begin());
        run();
    }
}

}  // namespace tovarra
