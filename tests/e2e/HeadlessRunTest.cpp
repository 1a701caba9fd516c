/*
 * Runs the whole game without a window, drives it with timed input scripts and preset preferences,
 * and checks the JSON report each run leaves behind, or the exit code and error text when a run is
 * refused. A typical test takes the flags from Common or FromMainMenu, appends its own, calls Run
 * and reads the file back with Report. Runs in one test share the folder "data": tests that need a
 * new player delete it first, and tests about stored progress keep it. Script times are seconds
 * from the start of the run, so they depend on how long the countdown and the loading bar take.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public e2e::LanedashProcess {
protected:
    // Throws when the file is absent or is not JSON, which fails the test. The tests therefore
    // assert the exit code first, so that a failed run shows its error text instead of a parse
    // error.
    nlohmann::json Report(const fs::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }

    std::vector<std::string> Common(const std::string& report) {
        return {"--headless", "--data-dir", (dir / "data").string(), "--report", (dir / report).string()};
    }

    // A start whose consents were given before: the loading bar fills, and the main menu of
    // the game scene shows at about 10.1 s, running for `seconds` more from there. No house ad
    // fills, so no interstitial stands between the bar and the menu.
    std::vector<std::string> FromMainMenu(const std::string& report, double seconds) {
        // GDRPEnable and ConsentValue are preset because without them the consent popup would hold
        // up the bar. With `seconds` at 0.5 the run lasts 10.2 + 0.5 = 10.7 s.
        auto args = Common(report);
        args.insert(args.end(), {"--ads", "fill=0", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2", "--seconds",
                                 std::to_string(kMenuShows + seconds)});
        return args;
    }
    // A little after the menu shows at about 10.1 s, so scripts press their first button from 10.4
    // s on. If the loading bar changes its pace, this and the script times have to move with it.
    static constexpr double kMenuShows = 10.2;
};

int Count(const nlohmann::json& list, const std::string& what) {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
}

// The countdown of a run started with --play ends, and the runner sets off, about 4.1 s in.

TEST_F(HeadlessRun, ScriptedSwipesMoveTheRunnerAcrossAndOverTheTrack) {
    const auto input = Write("swipes.txt",
                             "# two lane changes to the right, then a jump\n"
                             "4.6 swipe right\n"
                             "4.9 swipe right   # already in the right lane: refused\n"
                             "5.3 swipe up\n");
    auto args = Common("report.json");
    args.insert(args.end(), {"--play", "--seconds", "7", "--input", input.string()});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto report = Report(dir / "report.json");

    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["screen"], "HUDController");
    EXPECT_EQ(report["phase"], "Playing");
    // Seven seconds at the default 60 frames a second.
    EXPECT_EQ(report["frames"], 420);
    EXPECT_EQ(report["countdown"], nlohmann::json({"3", "2", "1"}));
    // The lanes are numbered 0 to 2 from the left and a run starts in lane 1, so one swipe to the
    // right already reaches the edge.
    EXPECT_EQ(report["runner"]["lane"], 2);
    EXPECT_EQ(report["runner"]["grounded"], true);
    EXPECT_FLOAT_EQ(report["runner"]["position"][0].get<float>(), 6.0f);
    EXPECT_FLOAT_EQ(report["runner"]["position"][1].get<float>(), 0.0f);
    EXPECT_GT(report["runner"]["position"][2].get<float>(), 100.0f);
    EXPECT_EQ(Count(report["sounds"], "_jumpSound"), 2);  // the refused swipe is silent
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(HeadlessRun, FingerDragsGoThroughTheSwipeRecogniser) {
    // A drag gives its start point, its end point and its duration in seconds. The y axis points
    // up, so going from 900 to 1300 is an upward swipe.
    const auto input = Write("drags.txt",
                             "4.6 drag 540 900 840 900 0.1   # right\n"
                             "5.1 drag 540 900 540 1300 0.1  # up\n");
    auto args = Common("report.json");
    args.insert(args.end(), {"--play", "--seconds", "6.6", "--input", input.string()});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto report = Report(dir / "report.json");
    EXPECT_EQ(report["runner"]["lane"], 2);
    EXPECT_EQ(Count(report["sounds"], "_jumpSound"), 2);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

TEST_F(HeadlessRun, PressesCountFromPlayAndActAtTheThresholdAndEarlyJumpsWaitForTheLanding) {
    // The still finger rests from 0.5 to 5.0 s, past the end of the countdown, and must do
    // nothing. The unlifted drag would end at 5.3 s but the run stops at 5.15, halfway, with the
    // lane already changed. A jump at 5.0 lands at 5.62: a second one asked at 5.52, 0.1 s early,
    // is kept for the landing, while one asked at 5.3, 0.32 s early, is dropped.
    const struct {
        const char* name;
        const char* script;
        double seconds;
        int lane;
        int jumps;
        int buffered;
    } cases[] = {
        {"a finger held still through the countdown", "0.5 drag 540 960 540 960 4.5\n", 6.0, 1, 0, 0},
        {"a drag not yet lifted", "5.0 drag 540 900 840 900 0.3\n", 5.15, 2, 1, 0},
        // The jump lands 0.62 s after its take-off.
        {"a jump asked just before landing", "5.0 key Up\n5.52 key Up\n", 7.0, 1, 2, 1},
        {"a jump asked too early", "5.0 key Up\n5.3 key Up\n", 7.0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto input = Write("input.txt", c.script);
        auto args = Common("report.json");
        args.insert(args.end(), {"--play", "--seconds", std::to_string(c.seconds), "--input", input.string()});
        ASSERT_EQ(Run(args), 0) << errors;
        const auto report = Report(dir / "report.json");
        EXPECT_EQ(report["runner"]["lane"], c.lane);
        EXPECT_EQ(Count(report["sounds"], "_jumpSound"), c.jumps);  // a lane change sounds like a jump
        EXPECT_EQ(report["input"]["buffered"], c.buffered);
        EXPECT_EQ(report["input"]["threshold_pt"], 20.0);
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

TEST_F(HeadlessRun, TheTrackStreamsThemeRunsAheadOfTheRunner) {
    std::set<int> themes;
    for (const char* seed : {"1", "2", "3"}) {
        // A clean folder for each seed, so the runs differ by the seed alone.
        fs::remove_all(dir / "data");
        auto args = Common("track.json");
        args.insert(args.end(), {"--play", "--god", "--seconds", "224", "--seed", seed, "--set-int", "Tutorial=1"});
        ASSERT_EQ(Run(args), 0) << errors;
        const auto report = Report(dir / "track.json");
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
        const auto& placed = report["themes"];
        // The themes of the three seeds are pooled, as a single run need not come past all four.
        themes.insert(placed.begin(), placed.end());
        // Connection patches in turn, 0 to 8 and round again, one per theme run.
        const auto& connections = report["connections"];
        // Ten is the fewest that shows the round beginning again: entry 8 is patch 8, and entry 9
        // is 9 % 9 = 0.
        ASSERT_GE(connections.size(), 10u) << "seed " << seed;
        for (std::size_t i = 0; i < connections.size(); ++i) EXPECT_EQ(connections[i], i % 9) << "seed " << seed;
        EXPECT_GE(placed.size(), connections.size());
        EXPECT_GE(report["patches"], 4 * connections.size());
        EXPECT_GT(report["track_ahead_least"], 100.0) << "seed " << seed;
        EXPECT_LT(report["objects"]["live_peak"], 10000) << "passed hurdles are let go";
    }
    EXPECT_EQ(themes, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(HeadlessRun, ANewPlayerRunsTheTutorialOnceThenTheNormalTrack) {
    auto first = Common("first.json");
    first.insert(first.end(), {"--play", "--seconds", "30"});
    ASSERT_EQ(Run(first), 0) << errors;
    const auto start = Report(dir / "first.json");
    // Without input the runner meets the tutorial's first hurdle again and again: each time
    // it is rewound, and the run goes on.
    EXPECT_EQ(start["phase"], "Playing");
    EXPECT_EQ(start["game_overs"], 0);
    int rewinds = 0;
    // The hits are kept by hurdle tag. The sum is taken because it does not matter here which
    // hurdle was met.
    for (const auto& [tag, count] : start["hits"].items()) rewinds += count.get<int>();
    EXPECT_GE(rewinds, 2) << start["hits"];
    EXPECT_TRUE(start["themes"].empty());
    EXPECT_EQ(start["patches"], 0);
    EXPECT_GT(start["track_ahead_least"], 1000.0);
    EXPECT_EQ(start["stack"], nlohmann::json({"MainMenu", "HUDController"}));
    EXPECT_EQ(start["prefs"]["Tutorial"], 0);

    // Through the whole tutorial stretch (hurdles ignored): its last picture marks it done
    // and the normal track follows on.
    fs::remove_all(dir / "data");
    auto through = Common("through.json");
    through.insert(through.end(), {"--play", "--god", "--seconds", "60"});
    ASSERT_EQ(Run(through), 0) << errors;
    const auto done = Report(dir / "through.json");
    EXPECT_EQ(done["prefs"]["Tutorial"], 1);
    EXPECT_FALSE(done["themes"].empty());
    EXPECT_EQ(done["phase"], "Playing");
    EXPECT_TRUE(done["errors"].empty()) << done["errors"];

    // The data folder is kept this time, so the stored Tutorial=1 leads straight to the normal
    // track, and five seconds are enough to see its themes.
    auto later = Common("later.json");
    later.insert(later.end(), {"--play", "--seconds", "5"});
    ASSERT_EQ(Run(later), 0) << errors;
    EXPECT_FALSE(Report(dir / "later.json")["themes"].empty());
}

TEST_F(HeadlessRun, WithoutInputTheFirstHurdleEndsTheRun) {
    auto args = Common("report.json");
    // Tutorial=1 is needed, because on the tutorial stretch a hit rewinds the runner instead of
    // ending the run.
    args.insert(args.end(), {"--play", "--seconds", "40", "--set-int", "Tutorial=1"});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto report = Report(dir / "report.json");
    EXPECT_EQ(report["countdown"], nlohmann::json({"3", "2", "1"}));
    EXPECT_EQ(report["screen"], "GameOver");
    EXPECT_EQ(report["phase"], "GameOver");
    EXPECT_EQ(report["game_overs"], 1);
    int hits = 0;
    for (const auto& [tag, count] : report["hits"].items()) hits += count.get<int>();
    EXPECT_EQ(hits, 1) << report["hits"];
    EXPECT_EQ(report["runner"]["clip"], "DeathOne");
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
}

// Without input the run on seed 3 ends at its first train about 7 s in and the game over
// opens a second later; a coin revive runs on until the next train, whose countdown ends at
// about 42 s in the final panel (the stored best is out of reach).
TEST_F(HeadlessRun, ACoinReviveRunsOnAndTheFinalPanelLeadsIntoTheNextRunOrHome) {
    // Both scripts buy the revive at 9.5 s, while the offer is open, and press a button of the
    // final panel at 43 s. The revive adds HUDController to the screens again but no second "3, 2,
    // 1", as the home case shows. The restart case needs its 54 s: the decline at 43.5 s is
    // followed by a wait of 5 s and a countdown of about 4 s, so the new run sets off near 53 s.
    const struct {
        const char* name;
        const char* input;
        double seconds;
        nlohmann::json screens;
        nlohmann::json countdown;
    } cases[] = {
        {"restart", "9.5 press SaveMeButton\n43 press GameOverRestartButton\n43.5 press LoadingNoThanksButton\n", 54,
         {"MainMenu", "HUDController", "GameOver", "HUDController", "HUDController", "GameOver", "MainMenu", "HUDController"},
         {"3", "2", "1", "3", "2", "1"}},
        {"home", "9.5 press SaveMeButton\n43 press GameOverHomeButton\n", 49,
         {"MainMenu", "HUDController", "GameOver", "HUDController", "HUDController", "GameOver", "MainMenu"},
         {"3", "2", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        const auto input = Write("after.txt", c.input);
        auto args = Common("report.json");
        args.insert(args.end(), {"--play", "--seed", "3", "--seconds", std::to_string(c.seconds), "--set-int", "Tutorial=1",
                                 "--set-int", "coins=500", "--set-int", "highScore=100000", "--input", input.string()});
        ASSERT_EQ(Run(args), 0) << errors;
        const auto report = Report(dir / "report.json");
        EXPECT_EQ(report["screens"], c.screens);
        EXPECT_EQ(report["countdown"], c.countdown);
        EXPECT_EQ(report["game_overs"], 2);
        EXPECT_EQ(report["gameover"], nullptr) << "the scene was loaded again";
        EXPECT_EQ(report["hits"]["Train"], 2) << report["hits"];
        // The balance after the revive is 500 - 200 = 300 plus what was picked up, so it stays
        // under 500 as long as the run brings fewer than 200 coins.
        const int coins = report["prefs"]["coins"];
        EXPECT_GE(coins, 300) << "the revive cost 200 of the 500";
        EXPECT_LT(coins, 500) << "and the run's coins do not make up for it";
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

TEST_F(HeadlessRun, TheGameOverReportFollowsTheOfferIntoTheFinalPanel) {
    // The game over opens about 8 s in. At 9.5 s the offer still stands with 4 on its countdown.
    // By 14.5 s nobody has taken it, so the countdown is at 0 and the final panel has replaced it,
    // with the price still in the report.
    const struct {
        double seconds;
        nlohmann::json gameover;
    } cases[] = {
        {9.5, {{"panel", "saveme"}, {"price", 200}, {"countdown", 4}}},
        {14.5, {{"panel", "final"}, {"price", 200}, {"countdown", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        fs::remove_all(dir / "data");
        auto args = Common("report.json");
        args.insert(args.end(), {"--play", "--seed", "3", "--seconds", std::to_string(c.seconds), "--set-int", "Tutorial=1",
                                 "--set-int", "highScore=100000"});
        ASSERT_EQ(Run(args), 0) << errors;
        EXPECT_EQ(Report(dir / "report.json")["gameover"], c.gameover);
    }
}

// Whatever the answer to the double-coins offer, a restart leads into the next run: declined,
// a video watched and closed, or a video asked for when none is ready.
TEST_F(HeadlessRun, RestartFromThePausePanelStartsTheNextRun) {
    // In the watched case the restart would be due at 9.0 + 5 = 14 s, yet the video is closed at
    // 16 s, so a restart that ignored the video would show up here.
    const struct {
        std::string name;
        std::string answer;
        std::string ads;
        std::size_t videos;
    } cases[] = {{"declined", "9.0 press NoThanksButton\n", "fill=0", 0},
                 // Closed after the 5 s the restart waits: the video holds that wait.
                 {"watched", "9.0 press Double2xButton\n16.0 press AdCloseButton\n", "fill=1,delay=0.5,video=2", 1},
                 {"no video ready", "9.0 press Double2xButton\n", "fill=0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        // The script's clock runs on while the pause holds the game still; otherwise the press at
        // 8.0 s would never come.
        const auto input = Write("restart.txt", "6.0 press PauseButton\n"
                                                "8.0 press RestartButton    # time has stood still for a second\n" +
                                                    c.answer);
        auto args = Common("report.json");
        args.insert(args.end(), {"--play", "--god", "--seconds", "30", "--input", input.string(), "--set-int", "Tutorial=1",
                                 "--ads", c.ads});
        ASSERT_EQ(Run(args), 0) << errors;
        const auto report = Report(dir / "report.json");
        // MainMenu in the middle marks the scene being loaded again before the new run.
        EXPECT_EQ(report["screens"], nlohmann::json({"MainMenu", "HUDController", "MainMenu", "HUDController"}));
        EXPECT_EQ(report["countdown"], nlohmann::json({"3", "2", "1", "3", "2", "1"}));
        EXPECT_EQ(report["phase"], "Playing");
        EXPECT_GT(report["runner"]["position"][2].get<float>(), 100.0f) << "the new run is under way";
        // ASSERT, because ads[0] is read below and indexing past the end of a const JSON array is
        // undefined.
        ASSERT_EQ(report["ads"].size(), c.videos) << report["ads"];
        if (c.videos > 0) {
            EXPECT_EQ(report["ads"][0]["rewarded"], true) << "the video pays before the next run";
        }
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    }
}

TEST_F(HeadlessRun, CoinsAreBankedTheMomentTheyAreTaken) {
    for (const char* character : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(std::string("character ") + character);
        fs::remove_all(dir / "data");
        auto args = Common("report.json");
        args.insert(args.end(), {"--play", "--god", "--seconds", "40", "--set-int", "Tutorial=1", "--set-int", "coins=100",
                                 "--set-int", std::string("playerSelect=") + character});
        ASSERT_EQ(Run(args), 0) << errors;
        const auto report = Report(dir / "report.json");
        ASSERT_GT(report["coins"], 0);
        // The run is still going when the report is written, so the coins cannot have been added
        // by a game over: with 30 taken, the stored balance must already read 130.
        EXPECT_EQ(report["prefs"]["coins"], 100 + report["coins"].get<int>());
    }
}

// Without a window the renderer still culls to the camera's view, so a coin is on screen by
// the same rule as in a window: the magnet pulls only what a player could see.
TEST_F(HeadlessRun, OnlyTheCoinsInTheCamerasViewAreOnScreen) {
    auto args = Common("report.json");
    // Just after the countdown, with coins laid far beyond the view.
    args.insert(args.end(), {"--play", "--seconds", "5", "--set-int", "Tutorial=1"});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto coins = Report(dir / "report.json")["coins_in_view"];
    // Checked first, since looking up a key in anything but an object throws.
    ASSERT_TRUE(coins.is_object()) << coins;
    EXPECT_GT(coins["on_screen"], 0) << coins;
    // Some live coins must be out of view, or the test would pass even with no culling at all.
    EXPECT_LT(coins["on_screen"], coins["live"]) << coins;
    EXPECT_GE(coins["nearest"].get<float>(), 0.0f) << "behind the camera";
    EXPECT_LE(coins["farthest"].get<float>(), 220.0f) << "beyond the far clip plane";
}

TEST_F(HeadlessRun, PlayOnTheMainMenuStartsARunAndMissingButtonsAreNamed) {
    // The presses go in the order the screens open. After the decline at 11.4 s the run starts at
    // about 14.9 s and its countdown ends at about 19 s, which leaves some 2 s of running before
    // the end at 21.2 s. That is why the distance asked for below is just 50.
    const auto input = Write("play.txt", "10.5 press StoreButton\n10.8 press BackButton\n11.2 press PlayButton\n"
                                         "11.4 press No2xButton   # the run starts 3.5 s later\n"
                                         "11.7 press NoSuchButton\n");
    auto args = FromMainMenu("report.json", 11);
    args.insert(args.end(), {"--input", input.string()});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto report = Report(dir / "report.json");
    EXPECT_EQ(report["screens"], nlohmann::json({"MainMenu", "STORE", "MainMenu", "HUDController"}));
    EXPECT_EQ(report["stack"], nlohmann::json({"MainMenu", "HUDController"}));
    EXPECT_GT(report["runner"]["position"][2].get<float>(), 50.0f);
    EXPECT_NE(errors.find("no button 'NoSuchButton'"), std::string::npos) << errors;
}

TEST_F(HeadlessRun, APressUnderAnOpenPopupIsRefusedAsAFingerWouldBeBlocked) {
    // UnicornButton opens the popup that then covers PlayButton. Had the second press gone
    // through, HUDController would appear among the screens.
    const auto input = Write("covered.txt", "10.4 press UnicornButton\n11.0 press PlayButton\n");
    auto args = FromMainMenu("report.json", 2);
    args.insert(args.end(), {"--input", input.string()});
    ASSERT_EQ(Run(args), 0) << errors;
    const auto report = Report(dir / "report.json");
    EXPECT_EQ(report["screens"], nlohmann::json({"MainMenu", "DOUBLETAPPOPUP"}));
    EXPECT_NE(errors.find("no button 'PlayButton' that a finger could press"), std::string::npos) << errors;
    // The report's list of buttons has to agree with the refusal: the covered button is missing
    // and the popup's own close button is there.
    const auto& buttons = report["buttons"];
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "PlayButton"), 0) << buttons;
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "UnicornCloseButton"), 1) << buttons;
}

TEST_F(HeadlessRun, ASecondRunSeesWhatTheFirstStored) {
    const auto input = Write("back.txt", "10.4 key Escape   # the back key on the main menu\n");
    auto first = FromMainMenu("first.json", 0.5);
    first.insert(first.end(), {"--input", input.string(), "--set-int", "coins=77",
                               "--set-string", "issoundon=False", "--set-float", "magnetValue=0.5"});
    ASSERT_EQ(Run(first), 0) << errors;
    const auto firstReport = Report(dir / "first.json");
    EXPECT_EQ(firstReport["screen"], "ExitPopUp");
    EXPECT_EQ(firstReport["stack"], nlohmann::json({"MainMenu", "ExitPopUp"}));
    EXPECT_EQ(firstReport["screens"], nlohmann::json({"MainMenu", "ExitPopUp"}));
    // Counted although this run stores issoundon=False, so an entry in the list does not prove
    // that the sound could be heard.
    EXPECT_EQ(Count(firstReport["sounds"], "popupsSound"), 1);
    // No --set flags here, so the values checked below can only come from what the first run
    // stored.
    ASSERT_EQ(Run(Common("second.json")), 0) << errors;
    const auto prefs = Report(dir / "second.json")["prefs"];
    EXPECT_EQ(prefs["coins"], 77);
    EXPECT_EQ(prefs["issoundon"], "False");
    EXPECT_FLOAT_EQ(prefs["magnetValue"].get<float>(), 0.5f);
    // Neither run sets this one; the game fills it in by itself.
    EXPECT_EQ(prefs["Mission0"], "locked");
}

TEST_F(HeadlessRun, AGarbageStoreIsReportedAndReplaced) {
    // No run has come before to make the folder, and the broken file must be in place when the
    // game first opens its store.
    fs::create_directories(dir / "data");
    Write("data/prefs.sqlite", std::string(4096, 'x') + "not a database at all");
    ASSERT_EQ(Run(FromMainMenu("report.json", 0.2)), 0) << errors;
    const auto report = Report(dir / "report.json");
    // The damage is reported once and the run still ends with 0. ASSERT guards the errors[0]
    // below.
    ASSERT_EQ(report["errors"].size(), 1u) << report["errors"];
    EXPECT_NE(report["errors"][0].get<std::string>().find("prefs.sqlite"), std::string::npos);
    EXPECT_EQ(report["prefs"]["Mission9"], "locked");

    // The fresh store keeps what this run stored.
    ASSERT_EQ(Run(FromMainMenu("again.json", 0.2)), 0) << errors;
    // The folder was not cleared, so an empty error list shows that the replacement can be opened
    // again.
    const auto again = Report(dir / "again.json");
    EXPECT_TRUE(again["errors"].empty()) << again["errors"];
    EXPECT_EQ(again["prefs"]["Mission9"], "locked");
}

TEST_F(HeadlessRun, TheSameSeedGivesTheSameRun) {
    const auto input = Write("input.txt", "0.3 swipe left\n0.9 swipe up\n1.4 swipe down\n");
    for (const char* name : {"a.json", "b.json"}) {
        // Without this the second run would start from the coins and progress of the first and its
        // report would differ.
        fs::remove_all(dir / "data");
        auto args = Common(name);
        // The local time is an input too: it picks the daily word and its countdown.
        args.insert(args.end(), {"--play", "--seconds", "30", "--seed", "7", "--input", input.string(), "--set-int",
                                 "Tutorial=1", "--clock", "2026-12-23T13:20:45"});
        ASSERT_EQ(Run(args), 0) << errors;
    }
    // All but the measurements of the machine: frame times and memory.
    auto a = Report(dir / "a.json");
    auto b = Report(dir / "b.json");
    for (auto* report : {&a, &b}) {
        report->erase("frame_ms");
        report->erase("rss_mb_peak");
    }
    EXPECT_EQ(a, b);
    // Guards against two reports that are equal because nothing happened in either run.
    EXPECT_FALSE(a["themes"].empty());
}

TEST_F(HeadlessRun, MistakesOnTheCommandLineOrInTheScriptAreNamed) {
    // The scripts have different names because the whole table, with all its files, is built
    // before the first case runs. Line numbers in the messages count from 1: the bad swipe stands
    // second in its file. The short drag gives three numbers where five are needed.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--seconds", "soon"}, "--seconds"},
        {{"--headless", "--set-int", "coins=many"}, "coins"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--ads", "fill=2"}, "fill"},
        {{"--headless", "--ads", "fill=1,video=soon"}, "video"},
        {{"--headless", "--input", Write("bad.txt", "0.5 swipe up\n1.0 swipe sideways\n").string()}, "line 2"},
        {{"--headless", "--input", Write("short.txt", "0.5 drag 1 2 3\n").string()}, "line 1"},
        {{"--headless", "--input", Write("nameless.txt", "0.5 press\n").string()}, "press needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), 2);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

// Numbers a run cannot use, and requests it could only pretend to carry out, end at once
// with exit code 2 and one line naming the flag, never with an abort.
TEST_F(HeadlessRun, FlagsARunCannotHonourAreRefused) {
    fs::create_directories(dir / "folder");
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a game
    // that opened it before checking its kind would hang here instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // nobody ever writes to it
    // Comments only, so the script would be fine if it were not so long.
    const fs::path huge = Write("huge.txt", std::string(5 << 20, '#'));
    // Each value fails for its own reason. A step of 0.5 s does not fit even once into 0.1 s.
    // 1e300 and -1e39 are valid doubles but lie beyond a float, which ends near 3.4e38.
    // 18446744073709551615 is the largest 64-bit unsigned number. /dev/zero would never come to an
    // end if it were read.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--seconds", "1e12"}, "--seconds"},
        {{"--dt", "1e-300"}, "--dt"},
        {{"--dt", "1e9"}, "--dt"},
        {{"--dt", "0.5", "--seconds", "0.1"}, "no frame"},
        {{"--set-float", "magnetValue=1e300"}, "magnetValue"},
        {{"--set-float", "magnetValue=-1e39"}, "magnetValue"},
        {{"--screenshot", "1", (dir / "shot.png").string()}, "--screenshot needs a window"},
        {{"--bench-render", "10"}, "--bench-render needs a window"},
        {{"--input", (dir / "folder").string()}, "is not a regular file"},
        {{"--input", "/dev/zero"}, "is not a regular file"},
        {{"--input", (dir / "fifo").string()}, "is not a regular file"},
        {{"--input", huge.string()}, "is larger than 4 MB"},
        {{"--size", "100000x100000"}, "--size"},
        {{"--bench-render", "18446744073709551615"}, "--bench-render needs a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto args = Common("report.json");
        // Common already brings --headless, so the cases that need a window are refused for that
        // reason.
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2);
        // Looks at the first line alone, so that a flag named in some later usage text does not
        // count. Without a line break, find gives npos and substr takes the whole text.
        EXPECT_NE(errors.substr(0, errors.find('\n')).find(c.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(dir / "shot.png"));
    }
}

// A name thousands of characters long comes back in a line of a few dozen of them.
TEST_F(HeadlessRun, LongNamesAreCutShortInWhatTheRunSays) {
    // 1 << 20 is about a million characters, which keeps the scripts below the 4 MB limit, so the
    // name is what gets reported and not the file's size.
    const std::string name(1 << 20, 'N');
    // Names on the command line are cut to 100,000 characters because Linux refuses to start a
    // process with a single argument of 128 KiB or more. The press is the one case that ends with
    // 0: an unknown button is noticed during the run and merely reported, while the others are
    // refused before it begins.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {"a press", {"--play", "--seconds", "0.2", "--input", Write("press.txt", "0.1 press " + name + "\n").string()}, 0},
        {"an event", {"--input", Write("event.txt", "0.1 " + name + "\n").string()}, 2},
        {"a key", {"--input", Write("key.txt", "0.1 key " + name + "\n").string()}, 2},
        {"a time", {"--input", Write("time.txt", name + " swipe up\n").string()}, 2},
        {"more after an event", {"--input", Write("extra.txt", "0.1 swipe up " + name + "\n").string()}, 2},
        {"an option", {"--" + name.substr(0, 100000)}, 2},
        {"an option's value", {"--seed", name.substr(0, 100000)}, 2},
        {"a preference", {"--set-int", name.substr(0, 100000) + "=x"}, 2},
        {"an ads setting", {"--ads", name.substr(0, 100000) + "=1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto args = Common("report.json");
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), c.exit);
        EXPECT_NE(errors.find("NNNN"), std::string::npos) << "the name's start is shown: " << errors.substr(0, 300);
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);) {
            // The usage text has its own line lengths, so checking stops where it starts.
            if (line.rfind("usage:", 0) == 0) break;
            EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
        }
    }
}

}  // namespace
