#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// An absolute path from the environment, or nothing: a relative one would land wherever
// the game happened to be started.
std::optional<std::filesystem::path> AbsoluteFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> HomeFromUserDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return std::nullopt;
    }
    std::filesystem::path home(found->pw_dir);
    if (!home.is_absolute()) return std::nullopt;
    return home;
}

// The folder an XDG variable names, else its default under the home folder.
std::optional<std::filesystem::path> UserFolder(const char* variable, const std::filesystem::path& underHome,
                                                const std::string& game) {
    if (auto xdg = AbsoluteFrom(variable)) return *xdg / game;
    std::optional<std::filesystem::path> home = AbsoluteFrom("HOME");
    if (!home) home = HomeFromUserDatabase();
    if (home) return *home / underHome / game;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataFolder(const std::string& game) {
    return UserFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share", game);
}

std::optional<std::filesystem::path> DefaultCacheFolder(const std::string& game) {
    return UserFolder("XDG_CACHE_HOME", ".cache", game);
}

}  // namespace engine
