/*
 * Serves texts in the current language from tables that are loaded on first use and kept in
 * tables_. SetLanguage validates the code, loads its table and then notifies listeners. Both Get
 * overloads and Has go through Lookup, which tries the current table and then the default one.
 * Const lookups can therefore still read files and fill the cache.
 */
#include "engine/i18n/Localization.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace eng {
namespace {

constexpr std::size_t kLongestCode = 8;
constexpr std::string_view kTableExtension = ".json";

}  // namespace

Localization::Localization(std::filesystem::path tableFolder)
    : tableFolder_(std::move(tableFolder)) {}

Localization& Localization::Shared() {
    static Localization shared;
    return shared;
}

// Resolved anew on each call while no folder was given, so nothing is fixed at construction.
std::filesystem::path Localization::Folder() const {
    return tableFolder_.empty() ? Resources::Resolve("i18n") : tableFolder_;
}

std::filesystem::path Localization::TablePath(std::string_view code) const {
    return Folder() / (std::string(code) + std::string(kTableExtension));
}

bool Localization::IsWellFormedCode(std::string_view code) {
    // Codes become file names, so nothing but letters, digits and dashes.
    return !code.empty() && code.size() <= kLongestCode &&
           std::all_of(code.begin(), code.end(), [](char c) {
               // The cast matters because isalnum is undefined for negative char values, which
               // bytes of non-ASCII text can be.
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
           });
}

// The form is checked first, so a code such as "../x" never becomes a path. The file's content is
// not examined.
bool Localization::HasTable(std::string_view code) const {
    std::error_code error;
    return IsWellFormedCode(code) && std::filesystem::is_regular_file(TablePath(code), error);
}

std::vector<std::string> Localization::AvailableLanguages() const {
    std::vector<std::string> codes;
    std::error_code error;
    // With the error code, a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == kTableExtension && IsWellFormedCode(path.stem().string())) {
            codes.push_back(path.stem().string());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Failed loads are cached as empty tables too, which keeps a problem from being logged on every
// lookup. References stay valid as other languages are added, since map nodes do not move, but not
// across Reload.
const LanguageTable& Localization::Table(std::string_view code) const {
    if (auto it = tables_.find(code); it != tables_.end()) {
        return it->second;
    }
    LanguageTable table =
        IsWellFormedCode(code) ? LanguageTable::Load(TablePath(code)) : LanguageTable{};
    return tables_.emplace(std::string(code), std::move(table)).first->second;
}

bool Localization::SetLanguage(std::string_view code) {
    std::string chosen(code);
    if (!HasTable(code)) {
        Log::Warn("Language '{}' has no table in {}; using '{}'", code, Folder().string(),
                  kDefaultLanguage);
        chosen = std::string(kDefaultLanguage);
    }
    Table(chosen);  // loads now, so a broken table is reported at the switch
    if (chosen != language_) {
        // Assigned before the event, so listeners that fetch texts already get the new language.
        language_ = chosen;
        languageChanged.Invoke(language_);
    }
    // False after a fallback: asking for "xx" without a table selects "en", which differs from the
    // request.
    return chosen == code;
}

// The result points into a cached table and must not be held across Reload; Get returns copies.
const std::string* Localization::Lookup(std::string_view key) const {
    if (const std::string* text = Table(language_).Find(key)) {
        return text;
    }
    if (language_ != kDefaultLanguage) {
        return Table(kDefaultLanguage).Find(key);
    }
    return nullptr;
}

std::string Localization::Get(std::string_view key) const {
    const std::string* text = Lookup(key);
    return text != nullptr ? *text : std::string(key);
}

std::string Localization::Get(std::string_view key, std::string_view fallback) const {
    const std::string* text = Lookup(key);
    return text != nullptr ? *text : std::string(fallback);
}

bool Localization::Has(std::string_view key) const {
    return Lookup(key) != nullptr;
}

// Keeps the current language and sends no event. Tables are read again at the next lookup, while
// fonts already found stay cached.
void Localization::Reload() {
    tables_.clear();
}

}  // namespace eng
