/*
 * Plays ten-second autopilot runs with chosen stored preferences and checks how the selected
 * character, the coins and the store come out in the report. Play turns each setting into a
 * command line flag, runs the game and parses the report. Each call names its own data folder, so
 * nothing stored by one run reaches another, and a case starts from just the settings it lists.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/data/DataTables.h"
#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

// Runs started at once with a stored selection, the runner played by the autopilot (the
// countdown ends about 4.1 s in).
class CharacterRun : public e2e::LanedashProcess {
protected:
    nlohmann::json Play(const std::string& name, const std::vector<std::string>& settings) {
        std::vector<std::string> args{"--headless", "--play",   "--autopilot", "--god",         "--seconds", "10",
                                      "--data-dir", (dir / name).string(), "--report", (dir / (name + ".json")).string()};
        for (const std::string& setting : settings) {
            // A dot anywhere in the setting picks the float flag: "coins=2147483647" goes to
            // --set-int and "magnetValue=0.501" to --set-float. A whole number meant as a float
            // therefore needs its ".0", as in "MagnetTime=3.0".
            args.insert(args.end(), {setting.find('.') == std::string::npos ? "--set-int" : "--set-float", setting});
        }
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / (name + ".json"));
        return nlohmann::json::parse(in);
    }
};

TEST_F(CharacterRun, ASelectionThatIsNoOwnedCharacterReadsAsTheFirstAndTheRunPlays) {
    // Far too large, negative, 4, the largest 32-bit int, and 2, which is a real character but is
    // not owned without Purchase2=1.
    for (const std::string value : {"99", "-1", "4", "2147483647", "2"}) {
        SCOPED_TRACE(value);
        const nlohmann::json report = Play("bad" + value, {"playerSelect=" + value});
        EXPECT_EQ(report["characters"]["selected"], 0);
        EXPECT_EQ(report["prefs"]["playerSelect"], 0) << "mended once, not at every read";
        EXPECT_EQ(report["phase"], "Playing");
        EXPECT_GT(report["runner"]["position"][2].get<double>(), 100.0) << "the runner set off";
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
        // One warning, on the error stream.
        const std::string line = "stored playerSelect " + value + " is not an owned character";
        const auto first = errors.find(line);
        EXPECT_NE(first, std::string::npos) << errors;
        // Searching on from first + 1 finds a second warning if there is one. Had the first search
        // failed, npos + 1 wraps to 0 and finds nothing again, so just the check above fails.
        EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << errors;
    }
}

TEST_F(CharacterRun, AFullCoinBalanceStaysFullThroughARun) {
    // The balance starts at the largest 32-bit int, so adding even one coin would overflow.
    const nlohmann::json report = Play("full", {"coins=2147483647", "Tutorial=1"});
    EXPECT_GT(report["coins"].get<int>(), 0) << "coins were taken";
    EXPECT_EQ(report["prefs"]["coins"], 2147483647);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(CharacterRun, AnOwnedSelectionRunsWithItsPerk) {
    struct Case {
        std::vector<std::string> settings;
        int selected;
        double scorePerUnit;
    };
    const std::vector<Case> cases{{{}, 0, 1.0}, {{"Purchase3=1", "playerSelect=3"}, 3, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        const nlohmann::json report = Play("owned" + std::to_string(c.selected), c.settings);
        EXPECT_EQ(report["characters"]["selected"], c.selected);
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
        // The score follows the distance: at z = 100 the first character should have about 100 and
        // character 3 about 300.
        const double z = report["runner"]["position"][2].get<double>();
        // Within a frame's run of the distance score.
        EXPECT_NEAR(report["score"].get<double>(), c.scorePerUnit * z, 6.0);
    }
}

TEST_F(CharacterRun, TheReportTellsTheStoreAndTheCharactersAsStored) {
    const nlohmann::json report = Play("report", {"magnetpowerupclickCount=3", "magnetValue=0.501", "MagnetTime=3.0",
                                                  "doublecoinpowerupclickcount=2", "Purchase2=1", "playerSelect=2"});
    const content::StorePrices& prices = content::Tables().store;
    // The price is looked up by the current level, so three upgrades bought means levelPrices[3].
    // The expected prices come from the game's own tables, which keeps the test valid when a price
    // changes.
    EXPECT_EQ(report["store"]["magnet"],
              nlohmann::json({{"level", 3}, {"price", prices.levelPrices[3]}, {"extra_seconds", 3.0}}));
    EXPECT_EQ(report["store"]["jetpack"],
              nlohmann::json({{"level", 0}, {"price", prices.levelPrices[0]}, {"extra_seconds", 0.0}}));
    // Each upgrade is priced by its own count: double coins' levels say nothing of double score's.
    EXPECT_EQ(report["store"]["double_score"]["price"], prices.levelPrices[0]);
    EXPECT_EQ(report["store"]["double_coins"]["price"], prices.levelPrices[2]);
    // Character 0 is owned without any purchase setting, and 2 through Purchase2=1.
    EXPECT_EQ(report["characters"],
              nlohmann::json({{"selected", 2}, {"owned", {0, 2}}, {"prices", prices.characterPrices}}));
}

}  // namespace
