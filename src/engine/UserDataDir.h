#pragma once

#include <filesystem>

namespace eng {

// The per-user directory the game keeps its data in: $XDG_DATA_HOME/tovarra, else
// ~/.local/share/tovarra, else the current directory. Not created here; KeyValueStore::Open
// creates it on first use.
std::filesystem::path UserDataDir();

// Where the player's profile store lives by default.
std::filesystem::path DefaultProfilePath();

}  // namespace eng
