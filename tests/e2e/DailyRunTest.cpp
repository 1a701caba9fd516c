/*
 * Checks the daily word, its letters, the countdown to the next day and the streak by running the
 * game at a chosen local time. Daily makes one headless run at the given clock and returns the
 * daily part of its report. The runs of a test share one data folder, so each sees the days and
 * letters stored by those before it, and the order of the calls is part of what is tested.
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

class DailyRun : public e2e::LanedashProcess {
protected:
    // The daily part of the report of a short headless run of the game scene at `clock`.
    nlohmann::json Daily(const std::string& clock, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--play", "--data-dir", (dir / "data").string(), "--report",
                                      (dir / "report.json").string(), "--clock", clock, "--seconds", "0.5"};
        // Extra flags come after the defaults, and the tests count on the later one winning:
        // "--seconds 400" replaces the 0.5 above.
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_TRUE(report["errors"].empty()) << report["errors"];
        return report["daily"];
    }
};

TEST_F(DailyRun, ABadClockIsRefusedWithExitCodeTwo) {
    // A day that does not exist, a date without a time, a plain word, and a time with a zone
    // offset.
    for (const char* clock : {"2026-02-30T10:00:00", "2026-12-23", "tomorrow", "2026-12-23T13:20:45+01"}) {
        SCOPED_TRACE(clock);
        EXPECT_EQ(Run({"--headless", "--clock", clock}), 2);
        EXPECT_NE(errors.find("--clock needs a local date and time"), std::string::npos) << errors;
    }
}

TEST_F(DailyRun, TheWordChangesWithTheLocalDayAndPickedLettersMakeTheRewardWait) {
    const nlohmann::json first = Daily("2026-12-23T13:20:45");
    EXPECT_EQ(first["word"], "RUN");
    EXPECT_EQ(first["letters"], 0);
    EXPECT_EQ(first["streak"], 0);
    EXPECT_EQ(first["reward_waiting"], false);
    // The time left until midnight: 24:00:00 less 13:20:45 is 10:39:15.
    EXPECT_EQ(first["countdown"], "10 : 39 : 15");

    EXPECT_EQ(Daily("2026-12-23T23:59:58")["word"], "RUN") << "the same day keeps its word";
    const nlohmann::json next = Daily("2026-12-24T09:00:00");
    EXPECT_EQ(next["word"], "DASH");
    EXPECT_EQ(next["countdown"], "15 : 00 : 00");

    // The built-in player runs into the day's letters as they land.
    const nlohmann::json played = Daily("2026-12-24T10:00:00", {"--autopilot", "--god", "--seconds", "400",
                                                                "--set-int", "Tutorial=1"});
    EXPECT_EQ(played["word"], "DASH");
    EXPECT_EQ(played["letters"], 4);
    EXPECT_EQ(played["reward_waiting"], true);
    EXPECT_EQ(played["streak"], 1);
}

// The same data folder played with the clock moved between two days: the second visit of
// a day, or an earlier one, brings no fresh word to complete.
TEST_F(DailyRun, MovingTheClockBackAndForthGivesNoFreshWordAndNoStreakStep) {
    const std::vector<std::string> play{"--autopilot", "--god", "--seconds", "400", "--set-int", "Tutorial=1"};
    // The first day completes RUN for a streak of 1. Going back to the 2nd and returning to the
    // 3rd changes neither word nor streak. The 4th is later than any day played so far, so it
    // brings DASH and a streak of 2.
    const struct {
        const char* clock;
        const char* word;
        int streak;
    } days[] = {{"2027-01-03T12:00:00", "RUN", 1},  {"2027-01-02T12:00:00", "RUN", 1},
                {"2027-01-03T12:00:00", "RUN", 1},  {"2027-01-02T12:00:00", "RUN", 1},
                {"2027-01-04T12:00:00", "DASH", 2}};
    // The data folder is not cleared between the days, since the stored last day is what the rule
    // works on.
    for (const auto& day : days) {
        SCOPED_TRACE(day.clock);
        const nlohmann::json daily = Daily(day.clock, play);
        EXPECT_EQ(daily["word"], std::string(day.word));
        EXPECT_EQ(daily["streak"], day.streak);
    }
}

}  // namespace
