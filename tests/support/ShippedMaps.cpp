/*
 * Finds the game's levels by looking at the files under the resource root, so tests can run over
 * whatever maps are there. Modes come from the game's own numbering and count only if their folder
 * holds a .tmj file; level numbers are then parsed from the file names. Nothing is cached, so each
 * call reads the folders again.
 */
#include "support/ShippedMaps.h"

#include <algorithm>
#include <system_error>

#include "core/common/GameMode.h"
#include "engine/Resources.h"

namespace tovarra::test {
namespace {

namespace fs = std::filesystem;

fs::path ModeFolder(const std::string& mode) {
    return eng::Resources::Root() / "levels" / mode;
}

// Errors go into the error code instead of being thrown, so a mode without a folder gives an empty
// list. Sorting is needed because directory order is unspecified.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == extension) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string ShippedMap::ResourcePath() const {
    return mode + "/Level " + std::to_string(level);
}

std::string ShippedMap::TestName() const {
    return mode + "_Level_" + std::to_string(level);
}

void PrintTo(const ShippedMap& map, std::ostream* out) {
    *out << map.ResourcePath();
}

std::vector<std::string> ShippedModes() {
    std::vector<std::string> modes;
    for (int number = 0; number < kGameModeCount; ++number) {
        std::string mode(ModeName(static_cast<GameMode>(number)));
        if (!FilesIn(ModeFolder(mode), ".tmj").empty()) {
            modes.push_back(mode);
        }
    }
    return modes;
}

// A mode is listed by its maps whatever the extension asked for, so replays in a folder without
// maps are left out.
std::vector<fs::path> ShippedLevelFiles(const std::string& extension) {
    std::vector<fs::path> files;
    for (const std::string& mode : ShippedModes()) {
        std::vector<fs::path> ofMode = FilesIn(ModeFolder(mode), extension);
        files.insert(files.end(), ofMode.begin(), ofMode.end());
    }
    return files;
}

std::vector<int> ShippedLevelsOf(const std::string& mode) {
    std::vector<int> levels;
    for (const fs::path& map : FilesIn(ModeFolder(mode), ".tmj")) {
        // Drops names that do not parse, which give -1, and also a level numbered 0.
        if (int level = LevelNumberOfFile(map); level > 0) {
            levels.push_back(level);
        }
    }
    // The files arrive in text order, where "Level 10" precedes "Level 2", so the numbers are
    // sorted again.
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<ShippedMap> ShippedMapsOfEveryMode() {
    std::vector<ShippedMap> maps;
    for (const std::string& mode : ShippedModes()) {
        for (int level : ShippedLevelsOf(mode)) {
            maps.push_back({mode, level});
        }
    }
    return maps;
}

std::string ModeOfFile(const fs::path& file) {
    return file.parent_path().filename().string();
}

// Accepts only the prefix followed by one to six digits: "Level 7.tmj" gives 7, while "Level
// 7b.tmj" and "Level .tmj" give -1. Six digits reach at most 999999, so stoi cannot overflow an
// int.
int LevelNumberOfFile(const fs::path& file) {
    const std::string stem = file.stem().string();  // "Level 7"
    const std::string prefix = "Level ";
    if (!stem.starts_with(prefix) || stem.size() == prefix.size()) {
        return -1;
    }
    const std::string digits = stem.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 6) {
        return -1;
    }
    return std::stoi(digits);
}

}  // namespace tovarra::test
