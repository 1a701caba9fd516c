#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Empty when the file is missing.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder per test, removed afterwards with everything in it.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lanedash-" + std::string(test->name()) + "-" + std::to_string(getpid()) + "-" +
                   std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& folder() const { return folder_; }

    // Runs `body` in a child process with the folder made read-only for it: the owner's
    // write bit is taken away, and a root test run, who may write anywhere, becomes the
    // user nobody. Returns the child's exit code (body's result), or -1.
    int RunWithFolderReadOnly(const std::function<int()>& body) const {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
        const pid_t child = fork();
        if (child == 0) {
            if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(100);
            _exit(body());
        }
        int status = 0;
        const bool waited = child > 0 && waitpid(child, &status, 0) == child;
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path storeFile() const { return folder_ / "prefs.sqlite"; }

    // Runs `body` in a child process that reports each finished step through `report` and
    // kills it with SIGKILL, with no close and no destructor, once `reportsBeforeKill`
    // steps were reported. The steps reported before the kill landed, in order; a child
    // that ended by itself fails the test.
    static std::vector<int> StepsReportedBeforeKill(const std::function<void(const std::function<void(int)>&)>& body,
                                                   std::size_t reportsBeforeKill) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return {};
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            body([&](int step) {
                if (write(pipeEnds[1], &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(3);
            });
            _exit(2);
        }
        close(pipeEnds[1]);
        std::vector<int> reported;
        int step = 0;
        while (reported.size() < reportsBeforeKill && read(pipeEnds[0], &step, sizeof step) == sizeof step) {
            reported.push_back(step);
        }
        if (child > 0) kill(child, SIGKILL);
        // Whatever is still in the pipe was reported before the kill landed.
        while (read(pipeEnds[0], &step, sizeof step) == sizeof step) reported.push_back(step);
        close(pipeEnds[0]);
        int status = 0;
        const bool killed = child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
                            WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed) << "child ended by itself, status " << status;
        EXPECT_GE(reported.size(), reportsBeforeKill);
        return reported;
    }

private:
    std::filesystem::path folder_;
};
