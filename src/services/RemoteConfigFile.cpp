/*
 * Turns a JSON file of remote keys into a map of texts. Load reads the bytes, parses them, then
 * looks up each entry in a fixed table of known keys, whose form tells AsText how to check and
 * convert the value. A problem string carries each failure back to Load, which writes the log
 * line. A failure of the whole file returns an empty config that is not loaded, while a bad entry
 * drops only itself.
 */
#include "services/RemoteConfigFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>

#include "core/common/PrefKeys.h"
#include "engine/Archive.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

using eng::Json;

enum class Form { WholeNumber, JsonObject, Text };

struct RemoteKey {
    std::string_view name;
    Form form;
    int largest;  // whole numbers only
};

// largest is read for WholeNumber alone, so the 0 in the other rows sets no limit.
constexpr RemoteKey kRemoteKeys[] = {
    {"AdConfig", Form::JsonObject, 0},
    {pref_keys::kLevelShowRate, Form::WholeNumber, RemoteConfigFile::kMaxLevelShowRate},
    {pref_keys::kNewGame, Form::Text, 0},
    {pref_keys::kSkinRescueSkip, Form::Text, 0},
    {pref_keys::kTimeBetweenPopup, Form::WholeNumber, RemoteConfigFile::kMaxSecondsBetweenPopups},
    {pref_keys::kPopUpInternet, Form::Text, 0},
    {"Config", Form::JsonObject, 0},
};

// Matches exactly, case included. The pointer leads into the static table, so it stays valid.
const RemoteKey* FindKey(std::string_view name) {
    for (const RemoteKey& key : kRemoteKeys) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

// The value as the service's text, or why it cannot be one.
std::string AsText(const RemoteKey& key, const Json& value, std::string& problem) {
    switch (key.form) {
        case Form::WholeNumber: {
            // Stays empty for fractions, booleans and other forms, so even 12.0 is refused below.
            std::optional<long long> number;
            if (value.is_number_integer()) {
                // An unsigned value too big for long long comes out negative here, and the range
                // check then refuses it.
                number = value.get<long long>();
            } else if (value.is_string()) {
                const std::string& text = value.get_ref<const std::string&>();
                std::size_t used = 0;
                try {
                    long long parsed = std::stoll(text, &used);
                    // stoll stops at the first character it cannot use: "12abc" parses as 12 with
                    // used 2 of 5 and is refused. An empty or overflowing text throws and leaves
                    // number empty.
                    if (used == text.size()) {
                        number = parsed;
                    }
                } catch (const std::exception&) {
                }
            }
            if (!number || *number < 0 || *number > key.largest) {
                problem = fmt::format("must be a whole number from 0 to {}, not {}", key.largest,
                                      eng::QuoteShort(value));
                return {};
            }
            // Written from the number, not copied, so the text "+012" comes out as "12".
            return std::to_string(*number);
        }
        case Form::JsonObject: {
            if (value.is_object()) {
                return value.dump();
            }
            std::string unread;
            const Json parsed = value.is_string() ? eng::ParseJson(value.get<std::string>(), unread)
                                                  : Json(Json::value_t::discarded);
            // A discarded value is no object, so other forms and texts that do not parse both end
            // here.
            if (!parsed.is_object()) {
                problem = fmt::format("must be a JSON object, not {}", eng::QuoteShort(value));
                return {};
            }
            // Dumped again so that an object given as text gets the same compact form as one given
            // directly.
            return parsed.dump();
        }
        case Form::Text:
            if (!value.is_string()) {
                problem = fmt::format("must be a text, not {}", eng::QuoteShort(value));
                return {};
            }
            return value.get<std::string>();
    }
    return {};
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    // With an error_code a failed lookup gives false instead of throwing, so a path that cannot be
    // examined is also reported as no such file.
    if (!std::filesystem::exists(file, error)) {
        problem = "there is no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(file, error)) {
        problem = "it is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Inserting an empty file sets the fail bit of text, not of stream, so an empty file passes as
    // an empty text and is left to the parser.
    if (!stream || stream.bad()) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

RemoteConfigFile RemoteConfigFile::Load(const std::filesystem::path& file) {
    RemoteConfigFile config;
    auto fail = [&](const std::string& reason) {
        eng::Log::Error("remote config {}: {}; the game goes on with its defaults", file.string(),
                        reason);
        return config;
    };
    std::string problem;
    std::optional<std::string> text = ReadFile(file, problem);
    if (!text) {
        return fail(problem);
    }
    const Json parsed = eng::ParseJson(*text, problem);
    if (parsed.is_discarded()) {
        return fail(problem);
    }
    if (!parsed.is_object()) {
        return fail("expected a JSON object of remote keys, found " +
                    std::string(parsed.type_name()));
    }
    // Set before the entries are checked: an object with no usable key still counts as loaded.
    config.isLoaded_ = true;
    for (const auto& [name, value] : parsed.items()) {
        const RemoteKey* key = FindKey(name);
        if (key == nullptr) {
            eng::Log::Warn("remote config {}: '{}' is no remote key and is ignored", file.string(),
                           name);
            continue;
        }
        // An empty problem is the sign of success, so a reason left from one entry would drop the
        // good ones after it.
        problem.clear();
        std::string valueText = AsText(*key, value, problem);
        if (!problem.empty()) {
            eng::Log::Error("remote config {}: '{}' {}; it is ignored", file.string(), name,
                            problem);
            continue;
        }
        config.values_[name] = std::move(valueText);
    }
    return config;
}

// An empty result can also be a key the file sets to an empty text; Has tells the two apart.
std::string RemoteConfigFile::Text(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool RemoteConfigFile::Has(std::string_view key) const {
    return values_.contains(key);
}

}  // namespace tovarra
