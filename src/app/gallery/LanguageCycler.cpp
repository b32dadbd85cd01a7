/*
 * Steps the shared Localization through its available languages, by timer or on request. Awake
 * notes the language in use and OnDestroy sets it again, so the switching does not outlast the
 * component. Both the timer and outside callers go through Next.
 */
#include "app/gallery/LanguageCycler.h"

#include <algorithm>
#include <vector>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LanguageCycler);

void LanguageCycler::Reflect(eng::Archive& archive) {
    archive.Field("intervalSeconds", intervalSeconds);
}

void LanguageCycler::Awake() {
    languageBefore_ = eng::Localization::Shared().language();
}

void LanguageCycler::Update() {
    // An interval of zero or less turns the timer off; Next still works when called.
    if (intervalSeconds <= 0.0f) {
        return;
    }
    sinceSwitchSeconds_ += time().deltaTime();
    if (sinceSwitchSeconds_ >= intervalSeconds) {
        Next();
    }
}

void LanguageCycler::OnDestroy() {
    if (!languageBefore_.empty()) {
        eng::Localization::Shared().SetLanguage(languageBefore_);
    }
}

std::string LanguageCycler::Next() {
    // A call from outside restarts the interval too, so a timed switch does not follow right
    // behind it.
    sinceSwitchSeconds_ = 0.0f;
    eng::Localization& localization = eng::Localization::Shared();
    std::vector<std::string> codes = localization.AvailableLanguages();
    if (codes.empty()) {
        return localization.language();
    }
    auto current = std::find(codes.begin(), codes.end(), localization.language());
    // After the last code, or when the current language is not in the list, it goes to the first:
    // with de, en, fr, fr leads to de.
    auto next = current == codes.end() || current + 1 == codes.end() ? codes.begin() : current + 1;
    localization.SetLanguage(*next);
    return localization.language();
}

const std::string& LanguageCycler::language() const {
    return eng::Localization::Shared().language();
}

}  // namespace tovarra
