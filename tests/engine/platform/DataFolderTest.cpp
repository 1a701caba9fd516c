#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The data and the cache folder follow one rule, each with its own variable and default.
TEST(DataFolder, FollowsTheXdgRuleAndNeverLandsInTheWorkingFolder) {
    const std::string userHome = getpwuid(getuid())->pw_dir;
    const struct {
        const char* variable;
        std::string underHome;
        std::optional<std::filesystem::path> (*find)(const std::string&);
    } kinds[] = {
        {"XDG_DATA_HOME", "/.local/share/game", engine::DefaultDataFolder},
        {"XDG_CACHE_HOME", "/.cache/game", engine::DefaultCacheFolder},
    };
    const struct {
        const char* xdg;
        const char* home;
        std::string home_or_xdg;  // the folder is this followed by the kind's default, or "/game" for an XDG one
        bool fromXdg;
    } cases[] = {
        {"/data/x", "/home/p", "/data/x", true},
        {"rel/dir", "/home/p", "/home/p", false},  // a relative XDG variable is ignored
        {"", "/home/p", "/home/p", false},
        {nullptr, "/home/p", "/home/p", false},
        {nullptr, nullptr, userHome, false},  // from the user database
        {nullptr, "relative", userHome, false},
    };
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.variable) + "=" + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
            const ScopedVariable xdg(kind.variable, c.xdg);
            const ScopedVariable home("HOME", c.home);
            const std::string folder = c.home_or_xdg + (c.fromXdg ? "/game" : kind.underHome);
            EXPECT_EQ(kind.find("game"), std::filesystem::path(folder));
        }
    }
}

}  // namespace
