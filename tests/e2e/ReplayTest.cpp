/*
 * Records runs of the game, plays them again headless and in a window, and checks that each replay
 * ends as its run did. Headless runs are judged by their JSON reports, windows by the replay line
 * they print to stderr. The later tests carry this over to the stored board of best runs: it must
 * outlive a kill, and its runs can be exported and watched. Steps within a test share one folder,
 * so what a run stores is there for the next start unless the test removes it or names another
 * folder.
 */
#include <sqlite3.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/RunRecord.h"
#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

// Adds the two ways of reading an outcome, from a report file and from a window's stderr, and a
// helper that makes a record to replay.
class Replay : public e2e::LanedashProcess {
protected:
    nlohmann::json Report(const fs::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }

    // The replay's outcome a window prints last.
    nlohmann::json WindowReplayLine() {
        // Takes the last such line in `errors`, so it must be called before another run replaces
        // that text. The JSON starts right after the mark and ends at the line break. Null when
        // there is no such line, which is why callers first check for an object.
        const std::string mark = "lanedash: replay ";
        const auto at = errors.rfind(mark);
        if (at == std::string::npos) return nullptr;
        return nlohmann::json::parse(errors.substr(at + mark.size(), errors.find('\n', at) - at - mark.size()));
    }

    std::vector<std::uint8_t> Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A headless run recorded; its report.
    nlohmann::json Record(const std::vector<std::string>& how, const fs::path& record) {
        // The caller's options follow the fixed ones. The data folder is the same on each call, so
        // a second recording in one test starts from what the first one stored unless the folder
        // is removed.
        std::vector<std::string> args = {"--headless", "--play", "--data-dir", (dir / "data").string(), "--set-int",
                                         "Tutorial=1", "--record", record.string(), "--report", (dir / "played.json").string()};
        args.insert(args.end(), how.begin(), how.end());
        EXPECT_EQ(Run(args), 0) << errors;
        return Report(dir / "played.json");
    }
};

// Runs played by the autopilot, which swipes, and by a script that swipes into a crash and
// pays a revive with a tap on its button; each replayed headless and in a window.
TEST_F(Replay, ARecordedRunPlaysAgainToTheSameEnd) {
    const auto script = Write("mistakes.txt", "2.0 swipe left\n4.0 swipe up\n12.5 press SaveMeButton\n14 swipe right\n");
    // The last two cases share a script but not its end: at 12 s the run stops before the press at
    // 12.5, so that crash is never revived, while the 25 s run gets as far as the revive and the
    // swipe after it.
    const struct {
        const char* name;
        std::vector<std::string> how;
        bool gameOver;
    } cases[] = {
        {"autopilot seed 1", {"--autopilot", "--seed", "1", "--seconds", "15"}, false},
        {"autopilot seed 4", {"--autopilot", "--seed", "4", "--seconds", "15"}, false},
        {"crash and revive seed 2", {"--seed", "2", "--seconds", "25", "--set-int", "coins=500", "--input", script.string()}, true},
        {"crash seed 1", {"--seed", "1", "--seconds", "12", "--input", script.string()}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins and best scores left by the case before would otherwise be part of this case's
        // start.
        fs::remove_all(dir / "data");
        const fs::path record = dir / "run.record";
        const nlohmann::json played = Record(c.how, record);
        ASSERT_GT(played["score"].get<int>(), 0);

        // The replay is given no seed, script or coins, so whatever it needs of them has to come
        // out of the record.
        ASSERT_EQ(Run({"--headless", "--replay", record.string(), "--report", (dir / "replayed.json").string()}), 0) << errors;
        const nlohmann::json replayed = Report(dir / "replayed.json");
        EXPECT_EQ(replayed["replay"]["source"], record.string());
        EXPECT_EQ(replayed["replay"]["score"], played["score"]);
        EXPECT_EQ(replayed["replay"]["coins"], played["coins"]);
        EXPECT_EQ(replayed["replay"]["matched"], true);
        EXPECT_EQ(replayed["game_overs"], played["game_overs"]);
        EXPECT_EQ(replayed["game_overs"].get<long>() > 0, c.gameOver);
        // The position is compared exactly, with no tolerance, so a drift too small to change the
        // score or the coins still fails.
        EXPECT_EQ(replayed["runner"]["position"], played["runner"]["position"]);

        // The call waits for the process to exit, so the window has to close by itself when the
        // replay is over. Its stderr then replaces the headless run's in `errors`.
        ASSERT_EQ(RunOnVirtualDisplay({"--replay", record.string()}), 0) << errors;
        const nlohmann::json window = WindowReplayLine();
        ASSERT_TRUE(window.is_object()) << errors;
        EXPECT_EQ(window["score"], played["score"]);
        EXPECT_EQ(window["coins"], played["coins"]);
        EXPECT_EQ(window["game_over_at"], replayed["replay"]["game_over_at"]);
        EXPECT_EQ(window["matched"], true);
    }
}

// A window measures its frame times; the record keeps them, so headless plays it the same.
TEST_F(Replay, AWindowsRunWithMeasuredFramesReplaysHeadless) {
    const fs::path record = dir / "window.record";
    // Unlike the headless recordings, this one has frames of uneven length that differ from one
    // run of the test to the next, so no fixed score can be expected, only a match and a score
    // above zero.
    ASSERT_EQ(RunOnVirtualDisplay({"--play", "--autopilot", "--seed", "3", "--set-int", "Tutorial=1", "--data-dir",
                                   (dir / "data").string(), "--record", record.string(), "--screenshot", "8",
                                   (dir / "end.png").string()}),
              0)
        << errors;
    ASSERT_EQ(Run({"--headless", "--replay", record.string(), "--report", (dir / "replayed.json").string()}), 0) << errors;
    const nlohmann::json replayed = Report(dir / "replayed.json");
    EXPECT_EQ(replayed["replay"]["matched"], true) << replayed["replay"];
    EXPECT_GT(replayed["replay"]["score"].get<int>(), 0);
}

TEST_F(Replay, TouchesNothingStored) {
    const fs::path record = dir / "run.record";
    const nlohmann::json played = Record({"--seed", "2", "--seconds", "12", "--set-int", "coins=500"}, record);
    // Only a name: the test never creates this folder, so finding it afterwards means that the
    // replay did.
    const fs::path untouched = dir / "untouched";
    ASSERT_EQ(Run({"--headless", "--replay", record.string(), "--data-dir", untouched.string(), "--report",
                   (dir / "replayed.json").string()}),
              0)
        << errors;
    EXPECT_FALSE(fs::exists(untouched)) << "a replay made the data folder";
    const nlohmann::json replayed = Report(dir / "replayed.json");
    // The 500 coins were set for the recorded run alone. The replay was not given them and its
    // data folder does not exist, so an equal balance can only come from the record.
    EXPECT_EQ(replayed["prefs"]["coins"], played["prefs"]["coins"]) << "it started from the record's stored values";
    EXPECT_EQ(replayed["replay"]["matched"], true);
}

TEST_F(Replay, ADamagedOrForeignRecordIsRefused) {
    const fs::path record = dir / "run.record";
    Record({"--autopilot", "--seed", "1", "--seconds", "3"}, record);
    const std::vector<std::uint8_t> good = Bytes(record);
    // Makes sure that cutting at 30 bytes really shortens the record.
    ASSERT_GT(good.size(), 40u);
    std::vector<std::uint8_t> changed = good;
    // Flips a single bit in the middle and keeps the length, so the damage cannot be told from the
    // size.
    changed[good.size() / 2] ^= 0x10;
    // The good record is decoded, given another version and encoded again. That file is whole in
    // every other way, so it must be refused for its version and not as damaged.
    engine::DecodedRunRecord decoded = engine::DecodeRunRecord(good, LANEDASH_VERSION);
    ASSERT_TRUE(decoded.record) << decoded.message;
    decoded.record->version = "0.0.9";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"one byte changed", changed, "damaged"},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), "damaged"},
        {"no record", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a run record"},
        {"another version", engine::EncodeRunRecord(*decoded.record), "recorded by Lane Dash 0.0.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = dir / "bad.record";
        std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    static_cast<std::streamsize>(c.bytes.size()));
        // A refusal is exit code 2, with a message that names both the reason and the file, and no
        // report is written. No case here may create r.json, or the check in the next one would
        // fail for the wrong reason.
        EXPECT_EQ(Run({"--headless", "--replay", bad.string(), "--report", (dir / "r.json").string()}), 2);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_NE(errors.find(bad.string()), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(dir / "r.json"));
        // A virtual display that does not start gives -1, so it is not mistaken for a refusal.
        EXPECT_EQ(RunOnVirtualDisplay({"--replay", bad.string()}), 2);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    ASSERT_EQ(Run({"--headless", "--replay", (dir / "missing.record").string()}), 2);
    EXPECT_NE(errors.find("cannot read the run record"), std::string::npos) << errors;
}

// Rows of the store's board, read from a connection of the test's own; -1 when it cannot be read yet.
int BoardRows(const fs::path& store) {
    sqlite3* db = nullptr;
    int rows = -1;
    // Opened for reading only, so asking before the game has made its store does not create an
    // empty one in its place.
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        // A missing table fails to prepare and a locked store fails to step; both leave -1, which
        // the caller takes as a reason to ask again.
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM best_runs", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            rows = sqlite3_column_int(count, 0);
        }
        sqlite3_finalize(count);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
    // closing a null one does nothing.
    sqlite3_close(db);
    return rows;
}

// Three runs end at their first hurdle; a fourth is killed with -9 as soon as its game over
// has put it on the board. A fresh start shows all four, with the best score among them.
TEST_F(Replay, TheBoardSurvivesARestartAndAKillRightAfterAGameOver) {
    const fs::path data = dir / "data";
    const std::vector<std::string> common = {"--headless", "--play", "--data-dir", data.string(), "--set-int", "Tutorial=1"};
    std::vector<int> scores;
    // The data folder is kept between these runs, so the board has to grow to one, two and then
    // three entries.
    for (const char* seed : {"2", "3", "6"}) {  // each meets a train about 3 s into the run
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--seed", seed, "--seconds", "14", "--report", (dir / "run.json").string()});
        ASSERT_EQ(Run(args), 0) << errors;
        const nlohmann::json report = Report(dir / "run.json");
        ASSERT_EQ(report["game_overs"], 1);
        scores.push_back(report["score"]);
        EXPECT_EQ(report["best_runs"].size(), scores.size()) << "each start read the board the last one left";
    }
    std::vector<std::string> args = common;
    // So many seconds keep the process from finishing by itself before the kill.
    args.insert(args.end(), {"--seed", "4", "--seconds", "100000"});
    const pid_t killed = RunInBackground(args);
    ASSERT_GT(killed, 0) << errors;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Three rows are there already, so the fourth can only be this run's. The loop also stops when
    // the process has ended or after 120 s. Ended collects the process, so the kill below then
    // reports false; after a timeout the kill still succeeds, and it is left to the count of four
    // to notice.
    while (BoardRows(data / "prefs.sqlite") < 4 && !Ended(killed) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(KillNow(killed)) << "the run ended before its game over was seen";

    ASSERT_EQ(Run({"--headless", "--data-dir", data.string(), "--seconds", "0.5", "--report", (dir / "after.json").string()}), 0)
        << errors;
    const nlohmann::json after = Report(dir / "after.json");
    EXPECT_TRUE(after["errors"].empty()) << after["errors"];
    const nlohmann::json& board = after["best_runs"];
    ASSERT_EQ(board.size(), 4u) << board;
    for (std::size_t i = 1; i < board.size(); ++i) EXPECT_GE(board[i - 1]["score"], board[i]["score"]) << board;
    // Only three scores are known, since the killed run never got to write a report. Its entry is
    // covered by the count and by the checks on each row.
    for (const int score : scores) {
        EXPECT_TRUE(std::any_of(board.begin(), board.end(), [score](const auto& run) { return run["score"] == score; }))
            << score << " missing from " << board;
    }
    // The board was just shown to run from best to worst, so its first entry is the one the stored
    // high score has to equal.
    EXPECT_EQ(after["prefs"]["highScore"], board[0]["score"]) << "the best score and the board were saved apart";
    for (const auto& run : board) {
        EXPECT_GT(run["seconds"].get<double>(), 0.0);
        EXPECT_EQ(run["character"], 0);
        EXPECT_EQ(run["recorded"], true);
    }
}

// The board is opened from the side menu in a window; a run is exported, then watched, and
// the exported file replays headless to the same end.
TEST_F(Replay, ARunOnTheBoardIsExportedAndWatchedInTheWindow) {
    const fs::path data = dir / "data";
    // The consent values are passed only to this first start; the window below opens the same data
    // folder without them.
    ASSERT_EQ(Run({"--headless", "--play", "--data-dir", data.string(), "--set-int", "Tutorial=1", "--set-int", "GDRPEnable=1",
                   "--set-int", "ConsentValue=2", "--seed", "2", "--seconds", "14", "--report", (dir / "run.json").string()}),
              0)
        << errors;
    const nlohmann::json played = Report(dir / "run.json");
    ASSERT_EQ(played["best_runs"].size(), 1u);
    // The export comes before the picture of the board at 14 s and the watching after it. At its
    // own pace a run of at most 14 s, begun at 14.5, is over by 28.5, ahead of the last picture at
    // 32.
    const auto input = Write("board.txt", "11.5 press MenuButton\n12.5 press LeaderboardButton\n13.5 press ExportRun0\n"
                                          "14.5 press WatchRun0\n");
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", data.string(), "--offline", "--ads", "fill=0", "--input", input.string(),
                                   "--screenshot", "14", (dir / "board.png").string(), "--screenshot", "32",
                                   (dir / "watched.png").string()}),
              0)
        << errors;
    const nlohmann::json watched = WindowReplayLine();
    ASSERT_TRUE(watched.is_object()) << errors;
    EXPECT_EQ(watched["score"], played["score"]);
    EXPECT_EQ(watched["coins"], played["coins"]);
    EXPECT_EQ(watched["matched"], true);

    std::vector<fs::path> exported;
    for (const auto& entry : fs::directory_iterator(data / "runs")) exported.push_back(entry.path());
    // A folder is listed in no particular order, so exactly one file is required before the first
    // is taken as the export.
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].extension(), ".ldrun");
    // The exported file is replayed with no data folder named, so it has to carry the run by
    // itself.
    ASSERT_EQ(Run({"--headless", "--replay", exported[0].string(), "--report", (dir / "replayed.json").string()}), 0) << errors;
    const nlohmann::json replayed = Report(dir / "replayed.json");
    EXPECT_EQ(replayed["replay"]["score"], played["score"]);
    EXPECT_EQ(replayed["replay"]["matched"], true);
}

// A start from the boot scene, a run begun from the main menu and lost, then Watch last run
// on the game-over panel: the boot goes by undrawn and the replay ends as the run did,
// although the window measured every frame time.
TEST_F(Replay, TheLastRunIsWatchedFromTheGameOverPanel) {
    // The run must be lost before 34 s for the button to be there. Begun at 11.5, it lasts at most
    // 22.5 s, so watched at its own pace from 34 it ends by 56.5, well before the picture at 70.
    const auto input = Write("play.txt", "11.5 press PlayButton\n12.5 press No2xButton\n34 press WatchLastRunButton\n");
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--offline", "--ads", "fill=0", "--seed", "3",
                                   "--set-int", "Tutorial=1", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2", "--set-int",
                                   "highScore=100000", "--input", input.string(), "--screenshot", "70",
                                   (dir / "end.png").string()}),
              0)
        << errors;
    const nlohmann::json watched = WindowReplayLine();
    ASSERT_TRUE(watched.is_object()) << errors;
    // The run and its replay happen in one process without a report, so there is no outside score
    // to compare with. A score above zero rules out an empty replay, and the window's own verdict
    // covers the rest.
    EXPECT_GT(watched["score"].get<int>(), 0);
    EXPECT_EQ(watched["matched"], true) << watched;
}

}  // namespace
