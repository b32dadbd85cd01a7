#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/i18n/FontCatalog.h"
#include "engine/i18n/LanguageTable.h"
#include "engine/i18n/TextFormat.h"

namespace eng {

// The player's language: texts by "/Group/Key" from one table per language
// (<folder>/<code>.json) and the font that draws them.
//
// Lookups try the current language, then English (so a partly translated table still reads),
// then the caller's fallback, then the key itself. A missing or broken table is logged once.
class Localization {
public:
    static constexpr std::string_view kDefaultLanguage = "en";

    // An empty folder means "i18n" under the assets folder, looked up when first needed so the
    // assets folder can be chosen at start-up.
    explicit Localization(std::filesystem::path tableFolder = {});

    // The game's localization service.
    static Localization& Shared();

    // Switches to `code`; a code without a table switches to English instead (logged). Returns
    // whether the asked-for language is now current. Notifies languageChanged on a change.
    bool SetLanguage(std::string_view code);
    const std::string& language() const { return language_; }
    // Codes that have a table file, sorted.
    std::vector<std::string> AvailableLanguages() const;

    std::string Get(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const;

    // The text of `key` with {0}, {1}, ... replaced by the arguments.
    template <typename... Args>
    std::string Format(std::string_view key, const Args&... arguments) const {
        return FormatPlaceholdersWith(Get(key), arguments...);
    }

    FontFace currentFont() const { return FontFor(language_); }
    FontFace FontFor(std::string_view code) const { return fonts_.FontFor(code); }

    // Called with the new language code after every switch.
    Event<const std::string&> languageChanged;

    // Forgets loaded tables, to pick up edited files.
    void Reload();

private:
    std::filesystem::path Folder() const;
    std::filesystem::path TablePath(std::string_view code) const;
    static bool IsWellFormedCode(std::string_view code);
    bool HasTable(std::string_view code) const;
    const LanguageTable& Table(std::string_view code) const;
    const std::string* Lookup(std::string_view key) const;

    std::filesystem::path tableFolder_;
    std::string language_{kDefaultLanguage};
    mutable std::map<std::string, LanguageTable, std::less<>> tables_;
    mutable FontCatalog fonts_;
};

}  // namespace eng
