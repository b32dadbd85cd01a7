/*
 * Turns pacing settings held as text into numbers the pacing rule can use. StoreRemote writes the
 * remote texts to the profile without checking their numbers; ReadList and ReadTimeReward check
 * them on each read and overwrite unusable text with a default. Both readers rely on the same
 * number parser, so spaces, signs and overflow are treated alike in lists and in the single value.
 */
#include "services/AdConfig.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Log.h"

namespace tovarra {
namespace {

constexpr std::size_t kQuotedPrefix = 40;

// Allows spaces around the number but nothing else: " 45 " gives 45, while "4 5", "+5", "-1" and a
// value beyond 32 bits fail. A refused "-1" has already been written to `out`, so use `out` only
// after true.
bool ParseNumber(std::string_view text, std::int32_t& out) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && at == end && out >= 0;
}

// Stores the fallback over a bad value and says so once.
void ReplaceBad(std::string_view key, const std::string& bad, std::string_view fallback) {
    eng::Log::Warn(
        "AdConfig: \"{}\" holds \"{}\", not a list of {} or more whole numbers of 0 or "
        "more; using \"{}\"",
        key, bad.substr(0, kQuotedPrefix), AdConfig::kTiers, fallback);
    PrefInfo::SetString(key, fallback);
}

}  // namespace

bool AdConfig::StoreRemote(std::string_view jsonText) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so one check covers both cases.
    const nlohmann::json remote = nlohmann::json::parse(jsonText, nullptr, false);
    if (!remote.is_object()) {
        eng::Log::Warn("AdConfig: the remote value is not an object; the pacing stays as it was");
        return false;
    }
    AdConfig config;
    const struct {
        std::string_view member;
        std::string_view key;
        std::string_view lacking;
        std::string* field;
    } members[] = {
        {"AdSetting_time_reward", pref_keys::kAdSettingTimeReward, kRemoteLackingTimeReward,
         &config.AdSetting_time_reward},
        {"AdSetting_time_normal", pref_keys::kAdSettingTimeNormal, kRemoteLackingTimeNormal,
         &config.AdSetting_time_normal},
        {"AdSetting_play", pref_keys::kAdSettingPlay, kRemoteLackingPlay, &config.AdSetting_play},
        {"AdSetting_level", pref_keys::kAdSettingLevel, kRemoteLackingLevel,
         &config.AdSetting_level},
    };
    for (const auto& m : members) {
        // A member that is absent or not a string, such as a bare 15, takes its lacking text, so a
        // successful call overwrites all four keys.
        const auto found = remote.find(std::string(m.member));
        *m.field = found != remote.end() && found->is_string() ? found->get<std::string>()
                                                               : std::string(m.lacking);
        PrefInfo::SetString(m.key, *m.field);
    }
    return true;
}

bool AdConfig::ParseList(std::string_view text, List& out) {
    std::vector<std::int32_t> values;
    while (true) {
        // Without a comma, substr takes the rest of the text. An empty entry fails as a number,
        // which refuses "3,,2", "3,2," and empty text.
        const std::size_t comma = text.find(',');
        std::int32_t value = 0;
        if (!ParseNumber(text.substr(0, comma), value) || values.size() == kMaxEntries) {
            return false;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (values.size() < kTiers) {
        return false;
    }
    // Written only after the whole list has passed: "3,15,35,60,100" gives 3, 15, 35 and 60, the
    // fifth being checked but dropped.
    for (std::size_t i = 0; i < kTiers; ++i) {
        out[i] = values[i];
    }
    return true;
}

AdConfig::List AdConfig::ReadList(std::string_view key, std::string_view fallback) {
    List defaults{};
    // `fallback` must itself be a usable list, or the zeros stay.
    ParseList(fallback, defaults);
    if (!PrefInfo::HasKey(key)) {
        return defaults;
    }
    const std::string stored = PrefInfo::GetString(key, std::string(fallback));
    List parsed{};
    if (ParseList(stored, parsed)) {
        return parsed;
    }
    ReplaceBad(key, stored, fallback);
    return defaults;
}

std::int32_t AdConfig::ReadTimeReward() {
    const std::string_view key = pref_keys::kAdSettingTimeReward;
    if (!PrefInfo::HasKey(key)) {
        return kDefaultTimeReward;
    }
    const std::string stored = PrefInfo::GetString(key, "");
    std::int32_t value = 0;
    if (ParseNumber(stored, value)) {
        return value;
    }
    eng::Log::Warn("AdConfig: \"{}\" holds \"{}\", not a whole number of 0 or more; using {}", key,
                   stored.substr(0, kQuotedPrefix), kDefaultTimeReward);
    PrefInfo::SetString(key, std::to_string(kDefaultTimeReward));
    return kDefaultTimeReward;
}

}  // namespace tovarra
