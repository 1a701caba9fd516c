/*
 * Picks the folder from environment variables on each call, treating an empty variable like an
 * unset one, and creates nothing on disk.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataFolder(const std::string& game) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / game;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / game;
    }
    return std::filesystem::path("." + game);
}

}  // namespace engine
