#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

// Escape in scripted input, as the window's Escape key or a gamepad's Back sends it.
class BackKeyRun : public e2e::LanedashProcess {
protected:
    nlohmann::json RunScript(const std::string& script, double seconds, std::vector<std::string> args) {
        const fs::path input = Write("input.txt", script);
        args.insert(args.end(), {"--headless", "--data-dir", (dir / "data").string(), "--report",
                                 (dir / "report.json").string(), "--seconds", std::to_string(seconds), "--input",
                                 input.string()});
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(BackKeyRun, EscapeLeavesTheStoreAndClosesTheMissionsPopupBackToTheMainMenu) {
    // Consents given before and no house ad: the main menu shows at about 10.1 s.
    const auto report = RunScript("10.5 press StoreButton\n10.9 key Escape\n11.4 press MissionsButton\n11.9 key Escape\n",
                                  13.5, {"--ads", "fill=0", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2"});
    EXPECT_EQ(report["screens"], nlohmann::json({"MainMenu", "STORE", "MainMenu", "MissionsPanel", "MainMenu"}));
    EXPECT_EQ(report["screen"], "MainMenu");
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(BackKeyRun, TheExitPromptLeavesTheStackAsItWasAndAnAnsweredOfferStartsTheRun) {
    std::string openAndClose;
    for (int i = 0; i < 10; ++i) openAndClose += std::to_string(11 + i) + " key Escape\n" + std::to_string(11 + i) + ".5 key Escape\n";
    const auto menu = RunScript(openAndClose, 22.0, {"--ads", "fill=0", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2"});
    EXPECT_EQ(menu["stack"], nlohmann::json({"MainMenu"}));

    // Escape declines the double-coins offer; the next one must not stop the run starting.
    const auto run = RunScript("10.5 press PlayButton\n11 key Escape\n11.5 key Escape\n", 20.0,
                               {"--ads", "fill=0", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2"});
    EXPECT_EQ(run["screen"], "HUDController");
    EXPECT_EQ(run["phase"], "Playing");
}

// A run started with --play is under way about 4.1 s in.
TEST_F(BackKeyRun, EscapePausesTheRunAndAgainResumesIt) {
    struct Case {
        const char* script;
        bool running;
    };
    const Case cases[] = {{"5 key Escape\n", false}, {"5 key Escape\n5.5 key Escape\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto report = RunScript(c.script, 8.0, {"--play"});  // resuming counts about 2 s first
        EXPECT_EQ(report["screen"], "HUDController");
        EXPECT_EQ(report["runner"]["speed"].get<float>() > 0.0f, c.running) << report["runner"];
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

// Without a player the first train ends the run about 10 s in. A pause asked for just
// after must not freeze the save-me countdown, and a paid revive must happen.
// On seed 3 a runner left alone hits a train about 7 s in; the save-me card opens a second later.
TEST_F(BackKeyRun, APauseAfterTheCrashIsRefusedSoThePaidReviveHappens) {
    for (const char* pause : {"7.3 press PauseButton\n", "7.3 key Escape\n"}) {
        SCOPED_TRACE(pause);
        const auto report = RunScript(std::string(pause) + "11 press SaveMeButton\n", 17.0,
                                      {"--play", "--seed", "3", "--set-int", "Tutorial=1", "--set-int", "coins=1000"});
        EXPECT_EQ(report["game_overs"], 1);
        EXPECT_EQ(report["phase"], "Playing") << "no revive";
        EXPECT_TRUE(report["gameover"].is_null()) << report["gameover"];
        EXPECT_EQ(report["prefs"]["coins"].get<int>(), 1000 + report["coins"].get<int>() - 200);
    }
}

// On seed 3 the save-me card opens about 8 s in and would count down to 13 s.
TEST_F(BackKeyRun, NoThanksOrEscapeOnTheSaveMeCardGoesStraightOn) {
    for (const char* skip : {"8.5 press SaveMeNoThanksButton\n", "8.5 key Escape\n"}) {
        SCOPED_TRACE(skip);
        const auto report = RunScript(skip, 9.0, {"--play", "--seed", "3", "--set-int", "Tutorial=1"});
        ASSERT_FALSE(report["gameover"].is_null());
        EXPECT_EQ(report["gameover"]["countdown"], 0);
        EXPECT_NE(report["gameover"]["panel"], "saveme");
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

TEST_F(BackKeyRun, AFullScreenAdTakesEscapeAsItsCloseOnlyOnceItsCloseButtonShows) {
    struct Case {
        const char* script;
        const char* screen;
    };
    // Home from the paused run shows the menu interstitial; its close shows before 7.6 s.
    const Case cases[] = {{"5 key Escape\n5.5 press HomeButton\n6 key Escape\n", "HUDController"},
                          {"5 key Escape\n5.5 press HomeButton\n7.6 key Escape\n", "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto report = RunScript(c.script, 12.0, {"--play"});
        ASSERT_EQ(report["ads"].size(), 1u);
        EXPECT_EQ(report["screen"], c.screen);
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

}  // namespace
