/*
 * Loads one language's texts from JSON into a sorted map and looks them up by key. Load reads the
 * whole file and hands it to Parse, which logs problems and keeps whatever entries it can. Both
 * return a table in every case, and usable() tells a parsed one from a failed one.
 */
#include "engine/i18n/LanguageTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace eng {

LanguageTable LanguageTable::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Error("{}: language table is missing; its texts show their keys", file.string());
        return {};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

LanguageTable LanguageTable::Parse(std::string_view json, const std::string& source) {
    LanguageTable table;
    std::string problem;
    nlohmann::json document = ParseJson(json, problem);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("{}: language table is not a JSON object of texts; its texts show their keys",
                   source);
        return table;
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            Log::Error("{}: entry '{}' is not a text and is skipped", source, key);
            continue;
        }
        // Keys name a group and an entry, "/Group/Key"; a few callers look up "Group/Key".
        if (key.find('/', 1) == std::string::npos) {
            // The search starts at 1 to pass over a leading slash: "/Menu/Start" matches at 5 and
            // "Menu/Start" at 4, while "/Start" is warned about but still stored.
            Log::Warn("{}: key '{}' is not of the form /Group/Key", source, key);
        }
        table.entries_.emplace(key, value.get<std::string>());
    }
    // Set even if no entry was kept, so an empty object counts as usable.
    table.usable_ = true;
    return table;
}

// The pointer refers into this table and lives only as long as its entry.
const std::string* LanguageTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace eng
