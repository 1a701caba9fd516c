#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

// Runs the game as a separate process, each test in a scratch folder of its own for data
// folders, input files, reports and pictures.
class LanedashProcess : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lanedash-e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        for (const pid_t pid : background_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    // Runs lanedash with the arguments; returns its exit code, keeps stderr in `errors` and
    // stdout in `output`.
    int Run(const std::vector<std::string>& args) { return Spawn({LANEDASH_EXECUTABLE}, args, environ); }

    // Starts lanedash with the arguments and returns at once; its output goes to files of
    // its own. One still running when the test ends is killed.
    pid_t RunInBackground(const std::vector<std::string>& args) {
        const pid_t pid = Launch({LANEDASH_EXECUTABLE}, args, environ, "background-");
        if (pid > 0) background_.push_back(pid);
        return pid;
    }

    // True once a process RunInBackground started has ended.
    bool Ended(pid_t pid) {
        if (waitpid(pid, nullptr, WNOHANG) != pid) return false;
        Forget(pid);
        return true;
    }

    // Kills a process RunInBackground started, as `kill -9` does; true when the kill is
    // what ended it.
    bool KillNow(pid_t pid) {
        Forget(pid);
        kill(pid, SIGKILL);
        int status = 0;
        return waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The same on a virtual X display of its own, with audio going nowhere and the caches in
    // the test's folder. The server picks a free display number itself, so cases running side
    // by side never share one.
    int RunOnVirtualDisplay(const std::vector<std::string>& args) {
        const std::string display = StartVirtualDisplay();
        int code = -1;
        if (!display.empty()) {
            std::vector<std::string> env = Environment({"DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_CACHE_HOME"});
            env.push_back("DISPLAY=:" + display);
            env.push_back("SDL_AUDIODRIVER=dummy");
            env.push_back("XDG_CACHE_HOME=" + (dir / "cache").string());  // the test's own, not the user's
            code = Spawn({LANEDASH_EXECUTABLE}, args, Pointers(env).data());
        }
        StopVirtualDisplay();
        return code;
    }

    // The same with no display at all to open a window on.
    int RunWithoutDisplay(const std::vector<std::string>& args) {
        std::vector<std::string> env = Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        return Spawn({LANEDASH_EXECUTABLE}, args, Pointers(env).data());
    }

    // A program of the project's own, such as a script, with no display either.
    int RunToolWithoutDisplay(const std::string& program, const std::vector<std::string>& args) {
        std::vector<std::string> env = Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        return Spawn({program}, args, Pointers(env).data());
    }

    fs::path dir;
    std::string errors;
    std::string output;

private:
    std::vector<pid_t> background_;  // started and not yet waited for
    pid_t displayServer_ = -1;

    // Starts Xvfb and returns the number of its display once it takes connections; empty,
    // with `errors` saying why, when it does not start.
    std::string StartVirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) {
            errors = "no pipe for the virtual display";
            return {};
        }
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        displayServer_ = Launch({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"},
                                {}, environ, "xvfb-");
        close(ends[1]);  // the server holds the only writer now, so a failed start reads as the end
        std::string number;
        char c = 0;
        while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (displayServer_ > 0 && number.empty()) errors = "no virtual display: " + Slurp(dir / "xvfb-stderr.txt");
        return number;
    }
    void StopVirtualDisplay() {
        if (displayServer_ <= 0) return;
        kill(displayServer_, SIGTERM);
        waitpid(displayServer_, nullptr, 0);
        displayServer_ = -1;
    }

    void Forget(pid_t pid) { background_.erase(std::remove(background_.begin(), background_.end(), pid), background_.end()); }

    // This process's environment without the named variables.
    static std::vector<std::string> Environment(const std::vector<std::string>& without) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (std::find(without.begin(), without.end(), name) == without.end()) env.push_back(entry);
        }
        return env;
    }
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (auto& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    int Spawn(const std::vector<std::string>& command, const std::vector<std::string>& args, char* const* env) {
        const pid_t pid = Launch(command, args, env, "");
        if (pid < 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        errors = Slurp(dir / "stderr.txt");
        output = Slurp(dir / "stdout.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts the command with stdout and stderr going to `<prefix>stdout.txt` and
    // `<prefix>stderr.txt` in the test's folder; -1, with `errors` saying so, when it
    // cannot be started.
    pid_t Launch(std::vector<std::string> command, const std::vector<std::string>& args, char* const* env,
                 const std::string& prefix) {
        command.insert(command.end(), args.begin(), args.end());
        const std::vector<char*> argv = Pointers(command);
        const std::string errPath = (dir / (prefix + "stderr.txt")).string();
        const std::string outPath = (dir / (prefix + "stdout.txt")).string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            errors = "cannot start " + command.front();
            return -1;
        }
        return pid;
    }
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace e2e
