/*
 * Plays the real program headless with timed button presses and checks the ads, banner, screen and
 * reward mode in the JSON report it writes on the way out. Presses start at 5 s, after the
 * countdown, because they are aimed at the running game.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

class AdsRun : public e2e::LanedashProcess {
protected:
    // Fails the test on a non-zero exit code, then parses the report. Calls within one test share
    // the data folder, so a later run finds what an earlier one saved. The ads settings are passed
    // only when given.
    nlohmann::json RunScript(const std::string& script, const std::string& seconds, const std::string& ads = "") {
        const fs::path input = Write("input.txt", script);
        std::vector<std::string> args{"--headless", "--play",   "--data-dir", (dir / "data").string(), "--report",
                                      (dir / "report.json").string(), "--seconds", seconds, "--input", input.string()};
        if (!ads.empty()) args.insert(args.end(), {"--ads", ads});
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
};

// The countdown of a run started with --play ends about 4.1 s in.

TEST_F(AdsRun, TheHudsDoubleCoinsVideoIsClosedByPressingItsCloseButtonAndPays) {
    const auto report = RunScript("5 press PauseButton\n"
                                  "5.5 press RestartButton\n"
                                  "6 press Double2xButton\n"
                                  "6.5 swipe right   # held back: the video shows\n"
                                  "7 press AdCloseButton\n",
                                  "8");
    const nlohmann::json video = {{"state", "INCENTIVE"}, {"type", "Video Ad"}, {"network", "IronSource"}, {"rewarded", true}};
    // Compares the whole list, so a second ad would fail the test as well.
    EXPECT_EQ(report["ads"], nlohmann::json::array({video}));
    EXPECT_EQ(report["reward_mode"], 7);
    // Lane 1 is the middle one: had the swipe at 6.5 s reached the runner behind the video, the
    // lane would differ.
    EXPECT_EQ(report["runner"]["lane"], 1);
    EXPECT_EQ(report["banner"], nlohmann::json({{"shown", true}, {"position", "BOTTOM"}, {"network", "IronSource"}}));
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(AdsRun, HomeFromThePausedRunShowsTheMenuInterstitialAndTheMenuComesOnlyAfterItCloses) {
    struct Case {
        std::string script;
        std::string screen;
    };
    // Both scripts open the same interstitial and differ only in closing it. Left open, it still
    // holds the game on the HUD at 12 s; closed at 7.6 s, it lets the menu load.
    const Case cases[] = {
        {"5 press PauseButton\n5.5 press HomeButton\n", "HUDController"},
        {"5 press PauseButton\n5.5 press HomeButton\n7.6 press AdCloseButton\n", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto report = RunScript(c.script, "12");
        // Stops here if the count is wrong, as the checks below index the first ad.
        ASSERT_EQ(report["ads"].size(), 1u);
        EXPECT_EQ(report["ads"][0]["state"], "MAINMENU");
        EXPECT_EQ(report["ads"][0]["type"], "Interstitial Ad");
        EXPECT_EQ(report["screen"], c.screen);
        EXPECT_EQ(report["banner"]["shown"], true);
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

TEST_F(AdsRun, WithoutFillNoFullScreenAdShowsAndAFailingBannerStaysAway) {
    const auto report = RunScript("5 press PauseButton\n5.5 press RestartButton\n6 press Double2xButton\n", "8",
                                  "fill=0,banner_fail=1");
    EXPECT_TRUE(report["ads"].empty()) << report["ads"];
    EXPECT_EQ(report["banner"]["shown"], false);
    // The mode is 7 even though no video was shown, so it follows the button press; the rewarded
    // mark in the ad's own entry is what tells that a video paid.
    EXPECT_EQ(report["reward_mode"], 7);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

}  // namespace
