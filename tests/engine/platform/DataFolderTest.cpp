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

TEST(DataFolder, FollowsTheXdgRuleAndNeverLandsInTheWorkingFolder) {
    const std::string userHome = getpwuid(getuid())->pw_dir;
    const struct {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/data/x", "/home/p", "/data/x/game"},
        {"rel/dir", "/home/p", "/home/p/.local/share/game"},  // a relative XDG_DATA_HOME is ignored
        {"", "/home/p", "/home/p/.local/share/game"},
        {nullptr, "/home/p", "/home/p/.local/share/game"},
        {nullptr, nullptr, userHome + "/.local/share/game"},  // from the user database
        {nullptr, "relative", userHome + "/.local/share/game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataFolder("game"), std::filesystem::path(c.folder));
    }
}

}  // namespace
