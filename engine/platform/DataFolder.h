#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The user's data folder for a game: $XDG_DATA_HOME/<game>, else ~/.local/share/<game>,
// else a folder in the working directory.
std::filesystem::path DefaultDataFolder(const std::string& game);

}  // namespace engine
