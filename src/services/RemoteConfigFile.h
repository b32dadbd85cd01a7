#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tovarra {

// The file that stands in for the remote-configuration service: one JSON object of remote keys,
// each with the value the service would hand over, e.g.
//   {"level_show_rate": 12, "NewGame": "com.example.game", "Config": {"homeAd": true}}
// Whole numbers may be given as numbers or texts, JSON values as objects or texts.
//
// A file that is missing, unreadable, not JSON or not an object gives no values, with one error
// line naming the path and the reason, so the game goes on with its defaults. A key whose value
// has the wrong form is left out with an error line of its own; the other keys still count.
class RemoteConfigFile {
public:
    static constexpr int kMaxLevelShowRate = 100000;
    static constexpr int kMaxSecondsBetweenPopups = 7 * 24 * 60 * 60;

    static RemoteConfigFile Load(const std::filesystem::path& file);

    // The value of a remote key as the service's text; empty when the file does not set it,
    // which the service answers the same way.
    std::string Text(std::string_view key) const;
    bool Has(std::string_view key) const;
    bool IsLoaded() const { return isLoaded_; }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    bool isLoaded_ = false;
};

}  // namespace tovarra
