#pragma once

#include <filesystem>
#include <optional>

namespace eng {

// The per-user directory the game has kept its data in so far: $XDG_DATA_HOME/tovarra, else
// ~/.local/share/tovarra, else the current directory. Not created here; KeyValueStore::Open
// creates it on first use.
std::filesystem::path UserDataDir();

// The folder SDL names for the game's preferences on this platform (created by SDL), or nothing
// when SDL cannot name or create one.
std::optional<std::filesystem::path> PrefDataDir();

// Where the player's profile store lives by default: in UserDataDir() when a profile is already
// there, else in PrefDataDir(), else in UserDataDir().
std::filesystem::path DefaultProfilePath();

}  // namespace eng
