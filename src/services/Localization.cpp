/*
 * Looks up texts in the JSON table of the current language, whose code is kept in one shared state
 * together with the signal for language changes. A lookup that fails at any step returns the
 * fallback, so a missing file, a table that is not an object and an entry that is not a string end
 * alike.
 */
#include "services/Localization.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace tovarra {
namespace {

struct LanguageState {
    std::string code = "en";
    Signal<> changed;
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

std::string TableFile() {
    return "i18n/" + State().code + ".json";
}

}  // namespace

std::string Localization::Get(std::string_view key, std::string_view fallback) {
    std::string file = TableFile();
    if (!eng::Resources::Exists(file)) {
        return std::string(fallback);
    }
    const eng::Json* table = eng::Resources::LoadJson(file);
    if (table == nullptr || !table->is_object()) {
        return std::string(fallback);
    }
    auto entry = table->find(key);
    if (entry == table->end() || !entry->is_string()) {
        return std::string(fallback);
    }
    return entry->get<std::string>();
}

std::string Localization::Get(std::string_view key) {
    return Get(key, key);
}

void Localization::SetLanguage(std::string code) {
    State().code = std::move(code);
    eng::Log::Info("Localization.SetLanguage {}", State().code);
    // Raised after the code has changed, so a listener that calls Get reads the new table.
    State().changed.Invoke();
}

const std::string& Localization::language() {
    return State().code;
}

Signal<>& Localization::onLanguageChanged() {
    return State().changed;
}

}  // namespace tovarra
