/*
 * Builds the text for a key and its arguments and pushes it into the Label on the same object.
 * Enabling, Start, the two setters and a language change all end in Refresh, which works from the
 * current fields, so code that writes the public fields directly must call it too. A token, zero
 * while unsubscribed, pairs the listener added in OnEnable with its removal in OnDisable.
 */
#include "engine/ui/LocalizedLabel.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(LocalizedLabel);

void LocalizedLabel::Reflect(Archive& archive) {
    archive.Field("key", key);
    archive.Field("arguments", arguments);
    archive.Field("fallback", fallback);
}

void LocalizedLabel::OnEnable() {
    // Enabling twice keeps the first listener; a second one would overwrite the token and leave
    // the first impossible to remove.
    if (subscription_ == 0) {
        subscription_ =
            Localization::Shared().languageChanged.Add([this](const std::string&) { Refresh(); });
    }
    // The language may have changed while this was switched off.
    Refresh();
}

void LocalizedLabel::OnDisable() {
    // The listener captures this, so it must not outlive the component. OnDestroy calls here as
    // well, and the zero test makes a repeated call do nothing.
    if (subscription_ != 0) {
        Localization::Shared().languageChanged.Remove(subscription_);
        subscription_ = 0;
    }
}

void LocalizedLabel::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void LocalizedLabel::SetArguments(std::vector<std::string> values) {
    arguments = std::move(values);
    Refresh();
}

std::string LocalizedLabel::CurrentText() const {
    // With no key the fallback is itself the pattern: "Score {0}" with the argument "7" gives
    // "Score 7".
    if (key.empty()) {
        return FormatPlaceholders(fallback, arguments);
    }
    const Localization& localization = Localization::Shared();
    std::string pattern =
        fallback.empty() ? localization.Get(key) : localization.Get(key, fallback);
    return FormatPlaceholders(pattern, arguments);
}

void LocalizedLabel::Start() {
    // Checked here rather than at enabling, when code may not have added the label yet.
    if (GetComponent<Label>() == nullptr) {
        Log::Warn("LocalizedLabel on '{}' has no Label to write to", gameObject().Path());
    }
    Refresh();
}

void LocalizedLabel::Refresh() {
    // Without a Label the text is dropped, so the setters may be called before one is added; Start
    // writes it again.
    if (auto* label = GetComponent<Label>()) {
        label->SetText(CurrentText());
    }
}

}  // namespace eng
