#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

class SharedDataFolder : public e2e::LanedashProcess {
protected:
    // True once the process has opened the store of `data`, which it does only after
    // taking the folder's lock; false when it ended before that.
    bool WaitForTheStore(pid_t pid, const fs::path& data) {
        while (!fs::exists(data / "prefs.sqlite")) {
            if (Ended(pid)) return false;
            usleep(10000);
        }
        return true;
    }
    std::string BackgroundErrors() const {
        std::ifstream in(dir / "background-stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Two copies on one folder would write over each other's coins, so the second leaves at
// once; a first copy killed with -9 leaves no lock behind.
TEST_F(SharedDataFolder, ASecondCopyIsRefusedWhileTheFirstRunsAndOneStartedAfterItWasKilledPlays) {
    const fs::path data = dir / "data";
    const pid_t first = RunInBackground(
        {"--headless", "--play", "--autopilot", "--god", "--seconds", "100000", "--data-dir", data.string()});
    ASSERT_GT(first, 0) << errors;
    ASSERT_TRUE(WaitForTheStore(first, data)) << "the first copy ended early: " << BackgroundErrors();

    const struct {
        const char* how;
        bool headless;
    } copies[] = {{"headless", true}, {"windowed, with no display for its message box", false}};
    for (const auto& second : copies) {
        SCOPED_TRACE(second.how);
        const int code = second.headless ? Run({"--headless", "--play", "--seconds", "1", "--data-dir", data.string()})
                                         : RunWithoutDisplay({"--data-dir", data.string()});
        EXPECT_EQ(code, 3);
        EXPECT_NE(errors.find("already running with the progress folder " + data.string()), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    ASSERT_FALSE(Ended(first)) << "the refused copies stopped the first: " << BackgroundErrors();

    ASSERT_TRUE(KillNow(first));
    const fs::path report = dir / "report.json";
    ASSERT_EQ(Run({"--headless", "--play", "--seconds", "2", "--data-dir", data.string(), "--report", report.string()}), 0)
        << errors;
    std::ifstream in(report);
    const auto parsed = nlohmann::json::parse(in);
    EXPECT_EQ(parsed["frames"], 120);
    EXPECT_TRUE(parsed["errors"].empty()) << parsed["errors"];
}

}  // namespace
