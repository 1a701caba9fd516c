#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The user's data folder for a game: $XDG_DATA_HOME/<game> when that is an absolute path,
// else <home>/.local/share/<game>, the home folder from $HOME or else the user database.
// Nothing when there is no home folder to be found.
std::optional<std::filesystem::path> DefaultDataFolder(const std::string& game);

// The same rule for what may be deleted at any time: $XDG_CACHE_HOME/<game>, else
// <home>/.cache/<game>.
std::optional<std::filesystem::path> DefaultCacheFolder(const std::string& game);

}  // namespace engine
