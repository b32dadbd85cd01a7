#include "engine/UserDataDir.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

constexpr std::string_view kGameDirectoryName = "tovarra";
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

}  // namespace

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
    return UserDataDir() / kProfileFileName;
}

}  // namespace eng
