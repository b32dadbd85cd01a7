#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tovarra::test {

// A shipped level of some mode: its folder under levels/ and its number.
struct ShippedMap {
    std::string mode;  // "Block", "Dungeon", ...
    int level = 0;

    // "Dungeon/Level 3", the resource path the level run loads.
    std::string ResourcePath() const;
    // "Dungeon_Level_3", usable in a test's name.
    std::string TestName() const;
};

// Names the map in a failing test's parameter instead of its bytes.
void PrintTo(const ShippedMap& map, std::ostream* out);

// The game modes whose folder under levels/ holds maps, in the modes' own order.
std::vector<std::string> ShippedModes();
// Every file ending in `extension` (".tmj", ".replay") in every mode folder, in path order.
std::vector<std::filesystem::path> ShippedLevelFiles(const std::string& extension);
// Every shipped map by mode and then by level number.
std::vector<ShippedMap> ShippedMapsOfEveryMode();
// The levels of one mode that have a map, in number order.
std::vector<int> ShippedLevelsOf(const std::string& mode);
// The mode folder a shipped file lies in ("Dungeon" for levels/Dungeon/Level 3.replay).
std::string ModeOfFile(const std::filesystem::path& file);
// The number in a file name like "Level 7.tmj", or -1.
int LevelNumberOfFile(const std::filesystem::path& file);

}  // namespace tovarra::test
