#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovarra {

// The pacing numbers of interstitials as remote configuration sends them ("AdConfig"), each a
// text, and the checked lists the pacing rule reads from the profile.
struct AdConfig {
    // Entries of a list the rule reads: one per tier.
    static constexpr std::size_t kTiers = 4;
    // Longer lists are not believed: the defaults have five entries.
    static constexpr std::size_t kMaxEntries = 16;
    using List = std::array<std::int32_t, kTiers>;

    static constexpr std::string_view kDefaultLevel = "3,15,35,60,100";
    static constexpr std::string_view kDefaultPlay = "3,2,2,2,2";
    static constexpr std::string_view kDefaultTimeNormal = "45,45,50,55,55";
    static constexpr std::int32_t kDefaultTimeReward = 15;

    std::string AdSetting_time_reward;
    std::string AdSetting_time_normal;
    std::string AdSetting_play;
    std::string AdSetting_level;

    // Reads the list stored under `key`. An absent key gives `fallback`; a list that is too
    // short or too long, holds a non-number or a negative value is logged, gives `fallback` and
    // is replaced in the profile by it, so the bad text is not read again on the next run.
    static List ReadList(std::string_view key, std::string_view fallback);
    // Parses a whole list; false when it is not a usable one.
    static bool ParseList(std::string_view text, List& out);
    // What is stored for a member the remote value leaves out.
    static constexpr std::string_view kRemoteLackingLevel = "3,10,35,60,100";
    static constexpr std::string_view kRemoteLackingPlay = "3,2,2,2,2";
    static constexpr std::string_view kRemoteLackingTimeNormal = "60,60,60,60,60";
    static constexpr std::string_view kRemoteLackingTimeReward = "15";

    // Reads the remote "AdConfig" object and stores its four texts in the profile; the lists
    // are checked when the pacing rule reads them. False when the text is not an object.
    static bool StoreRemote(std::string_view jsonText);

    // Seconds added after a rewarded video; the same checks as the lists.
    static std::int32_t ReadTimeReward();
};

}  // namespace tovarra
