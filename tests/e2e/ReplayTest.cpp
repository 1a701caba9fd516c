#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/RunRecord.h"
#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

class Replay : public e2e::LanedashProcess {
protected:
    nlohmann::json Report(const fs::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }

    // The replay's outcome a window prints last.
    nlohmann::json WindowReplayLine() {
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
        fs::remove_all(dir / "data");
        const fs::path record = dir / "run.record";
        const nlohmann::json played = Record(c.how, record);
        ASSERT_GT(played["score"].get<int>(), 0);

        ASSERT_EQ(Run({"--headless", "--replay", record.string(), "--report", (dir / "replayed.json").string()}), 0) << errors;
        const nlohmann::json replayed = Report(dir / "replayed.json");
        EXPECT_EQ(replayed["replay"]["source"], record.string());
        EXPECT_EQ(replayed["replay"]["score"], played["score"]);
        EXPECT_EQ(replayed["replay"]["coins"], played["coins"]);
        EXPECT_EQ(replayed["replay"]["matched"], true);
        EXPECT_EQ(replayed["game_overs"], played["game_overs"]);
        EXPECT_EQ(replayed["game_overs"].get<long>() > 0, c.gameOver);
        EXPECT_EQ(replayed["runner"]["position"], played["runner"]["position"]);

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
    const fs::path untouched = dir / "untouched";
    ASSERT_EQ(Run({"--headless", "--replay", record.string(), "--data-dir", untouched.string(), "--report",
                   (dir / "replayed.json").string()}),
              0)
        << errors;
    EXPECT_FALSE(fs::exists(untouched)) << "a replay made the data folder";
    const nlohmann::json replayed = Report(dir / "replayed.json");
    EXPECT_EQ(replayed["prefs"]["coins"], played["prefs"]["coins"]) << "it started from the record's stored values";
    EXPECT_EQ(replayed["replay"]["matched"], true);
}

TEST_F(Replay, ADamagedOrForeignRecordIsRefused) {
    const fs::path record = dir / "run.record";
    Record({"--autopilot", "--seed", "1", "--seconds", "3"}, record);
    const std::vector<std::uint8_t> good = Bytes(record);
    ASSERT_GT(good.size(), 40u);
    std::vector<std::uint8_t> changed = good;
    changed[good.size() / 2] ^= 0x10;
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
        EXPECT_EQ(Run({"--headless", "--replay", bad.string(), "--report", (dir / "r.json").string()}), 2);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_NE(errors.find(bad.string()), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(dir / "r.json"));
        EXPECT_EQ(RunOnVirtualDisplay({"--replay", bad.string()}), 2);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    ASSERT_EQ(Run({"--headless", "--replay", (dir / "missing.record").string()}), 2);
    EXPECT_NE(errors.find("cannot read the run record"), std::string::npos) << errors;
}

}  // namespace
