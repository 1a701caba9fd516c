#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/DataCheck.h"
#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

using DamagedData = e2e::LanedashProcess;

// Builds of the game with one table damaged (tests/CMakeLists.txt): each start ends before
// it opens or writes anything, with exit code 4 and one line naming the file and the field.
TEST_F(DamagedData, AStartWithABadTableEndsWithOneLineAndTouchesNoProgress) {
    const struct {
        const char* game;
        const char* line;
    } cases[] = {
        {"store", "lanedash: the game's data is damaged: content/data/store.json: levelPrices[1] must be a whole number from 1 "
                  "to 10000000, not -900\n"},
        {"runner", "lanedash: the game's data is damaged: content/data/runner.json: laneSpacing must be a number from 5 to 10, "
                   "not 1e+308\n"},
        {"links", "lanedash: the game's data is damaged: content/data/links.json: storePage must be an http(s) link to a host, "
                  "not https:///etc/passwd\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const std::string game = std::string(LANEDASH_DAMAGED_GAMES) + "/lanedash_damaged_" + c.game;
        const fs::path data = dir / "data";
        const fs::path report = dir / "report.json";
        EXPECT_EQ(RunToolWithoutDisplay(game, {"--headless", "--play", "--seconds", "1", "--data-dir", data.string(),
                                               "--report", report.string()}),
                  app::kDamagedDataExitCode);
        EXPECT_EQ(errors, c.line);
        EXPECT_FALSE(fs::exists(data));
        EXPECT_FALSE(fs::exists(report));
        // A windowed start says the same, and without a display no box waits for a person.
        EXPECT_EQ(RunToolWithoutDisplay(game, {"--data-dir", data.string()}), app::kDamagedDataExitCode);
        EXPECT_EQ(errors, c.line);
        EXPECT_FALSE(fs::exists(data));
    }
}

}  // namespace
