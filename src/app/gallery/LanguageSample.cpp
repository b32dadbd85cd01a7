/*
 * Fills a label with texts of one fixed language, taken from a localization table that belongs to
 * the sample. Start calls Refresh, which puts the language's font and then the composed text on
 * the label; composing first switches the table when it is on another language.
 */
#include "app/gallery/LanguageSample.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LanguageSample);

LanguageSample::LanguageSample() : texts_(std::make_unique<eng::Localization>()) {}

LanguageSample::~LanguageSample() = default;

void LanguageSample::Reflect(eng::Archive& archive) {
    archive.Field("language", language);
    archive.Field("pattern", pattern);
    archive.Field("keys", keys);
}

void LanguageSample::Start() {
    Refresh();
}

void LanguageSample::UseLanguage() {
    // The comparison spares a switch when the table is already on this language. A failed switch
    // is logged, and composing goes on with the table as it is.
    if (texts_->language() != language && !texts_->SetLanguage(language)) {
        eng::Log::Error("LanguageSample on '{}': no table for language '{}'", gameObject().name,
                        language);
    }
}

std::string LanguageSample::ComposedText() {
    UseLanguage();
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) {
        values.push_back(texts_->Get(key));
    }
    return eng::FormatPlaceholders(pattern, values);
}

std::string LanguageSample::FontPath() const {
    return texts_->FontFor(language).path.string();
}

void LanguageSample::Refresh() {
    eng::Label* label = GetComponent<eng::Label>();
    if (label == nullptr) {
        eng::Log::Error("LanguageSample on '{}': no Label on the object", gameObject().name);
        return;
    }
    label->font = FontPath();
    label->SetText(ComposedText());
}

}  // namespace tovarra
