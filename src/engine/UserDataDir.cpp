#include "engine/UserDataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

constexpr std::string_view kGameDirectoryName = "tovarra";
// SDL files an application's preferences under its organisation's name, then its own.
constexpr const char* kOrganisationName = "Tovarra";
constexpr const char* kApplicationName = "tovarra";
constexpr std::string_view kProfileFileName = "profile.db";

// The XDG rules say relative paths in these variables are invalid and must be ignored; honouring
// them would scatter profiles across whatever directory the game was started from.
std::optional<std::filesystem::path> AbsolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// SDL takes XDG_DATA_HOME and HOME as they stand (and creates the folder at once), so an empty
// or relative one would put a folder at the root or wherever the game was started from.
bool EnvironmentFitsSdl() {
#if defined(__unix__) && !defined(__ANDROID__)
    if (std::getenv("XDG_DATA_HOME") != nullptr) {
        return AbsolutePathFromEnvironment("XDG_DATA_HOME").has_value();
    }
    return AbsolutePathFromEnvironment("HOME").has_value();
#else
    return true;
#endif
}

}  // namespace

std::optional<std::filesystem::path> PrefDataDir() {
    if (!EnvironmentFitsSdl()) {
        return std::nullopt;
    }
    char* folder = SDL_GetPrefPath(kOrganisationName, kApplicationName);
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path path(folder);
    SDL_free(folder);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::filesystem::path UserDataDir() {
    if (auto dataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / kGameDirectoryName;
    }
    if (auto home = AbsolutePathFromEnvironment("HOME")) {
        return *home / ".local" / "share" / kGameDirectoryName;
    }
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

std::filesystem::path DefaultProfilePath() {
    const std::filesystem::path earlier = UserDataDir() / kProfileFileName;
    std::error_code error;
    if (std::filesystem::exists(earlier, error)) {
        return earlier;  // a player's progress stays where it has always been
    }
    if (std::optional<std::filesystem::path> folder = PrefDataDir()) {
        return *folder / kProfileFileName;
    }
    return earlier;
}

}  // namespace eng
