#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovarra {

// Store pages of applications. The store's address and this game's own id are settings of the
// build (settings/store.json); an id from elsewhere (the remote configuration) must look like
// an application id before it becomes part of an address, and is percent-encoded even then.
class StoreLink {
public:
    static constexpr std::string_view kSettingsFile = "settings/store.json";
    // Longer ids are refused: no store names an application this long.
    static constexpr std::size_t kMaxIdLength = 150;

    // Letters, digits, '.' and '_' only, 1 to kMaxIdLength of them.
    static bool IsApplicationId(std::string_view id);
    // Every byte outside the unreserved set as %XX.
    static std::string PercentEncode(std::string_view text);
    // The store page of `id`; empty (with a log line) for an id that fails the check or while
    // the settings name no store.
    static std::optional<std::string> PageOf(std::string_view id);
    // This game's own page, or empty when the settings lack it.
    static std::optional<std::string> OwnPage();
    // Opens the page of `id` through the system; false (and nothing opened) when it is refused.
    static bool OpenPageOf(std::string_view id);
    static bool OpenOwnPage();
};

}  // namespace tovarra
