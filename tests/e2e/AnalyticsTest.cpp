/*
 * Checks that analytics events come out the same in two places: the report of a single run, and
 * analytics.jsonl in the data folder, which keeps growing from run to run. Play starts the program
 * and returns its report, and Stored reads the file back, so Stored has to follow at least one
 * Play in the same test.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

class AnalyticsRun : public e2e::LanedashProcess {
protected:
    // The report of a headless run started at once, without the tutorial, for the seconds.
    nlohmann::json Play(const std::string& seconds, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--headless", "--data-dir", data().string(), "--report",
                                         (dir / "report.json").string(), "--play", "--set-int", "Tutorial=1",
                                         "--seconds", seconds};
        // Extra arguments go last, after the fixed ones.
        args.insert(args.end(), more.begin(), more.end());
        EXPECT_EQ(Run(args), 0) << errors;
        // Each run writes to this same path, so the report has to be read before the next Play.
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }

    // The event names stored in the data folder, each line checked to be a whole event.
    nlohmann::json Stored() {
        std::ifstream stored(data() / "analytics.jsonl");
        EXPECT_TRUE(stored) << "no analytics.jsonl in the data folder";
        nlohmann::json names = nlohmann::json::array();
        for (std::string line; std::getline(stored, line);) {
            // A half-written line makes parse throw, which fails the test; a missing event name
            // does the same through at() below.
            const nlohmann::json event = nlohmann::json::parse(line);
            EXPECT_TRUE(event.contains("time")) << line;
            names.push_back(event.at("event"));
        }
        return names;
    }

    // The same folder for every run of a test, which is what lets a second run append to the first
    // one's file.
    e2e::fs::path data() const { return dir / "data"; }
};

TEST_F(AnalyticsRun, ARunsStartIsReportedAndStoredAsAJsonLineInTheDataFolder) {
    const nlohmann::json report = Play("8");
    EXPECT_EQ(report["analytics"], nlohmann::json({"Home", "GamePlayStarted"})) << "the menu shows before the run";
    EXPECT_EQ(Stored(), report["analytics"]);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(AnalyticsRun, EventsOnBothSidesOfASceneReloadKeepTheirOrderAndLaterRunsAppend) {
    // The ad closes at 7.6 s and the menu returns about 3 s later, near 10.6 s, so a run of 12 s
    // leaves time for the second Home event.
    const auto input = Write("home.txt",
                             "5.0 press PauseButton\n"
                             "5.5 press HomeButton    # the menu's interstitial shows\n"
                             "7.6 press AdCloseButton # back to the main menu 3 s later\n");
    const nlohmann::json first = Play("12", {"--input", input.string()});
    const nlohmann::json left = {"Home", "GamePlayStarted", "Paused", "HomeClickedGamePlay", "Home"};
    EXPECT_EQ(first["analytics"], left);
    EXPECT_EQ(first["screen"], "MainMenu");
    EXPECT_EQ(Stored(), left);

    const nlohmann::json second = Play("6");
    EXPECT_EQ(second["analytics"], nlohmann::json({"Home", "GamePlayStarted"})) << "the report tells only its own run";
    // The five events of the first run followed by the two of the second, seven in all. The two
    // Home entries in a row are the first run's return to the menu and the second run's start.
    EXPECT_EQ(Stored(), (nlohmann::json{"Home", "GamePlayStarted", "Paused", "HomeClickedGamePlay", "Home", "Home",
                                        "GamePlayStarted"}));
}

}  // namespace
