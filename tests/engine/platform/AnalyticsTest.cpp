/*
 * Checks a service that writes events as JSON lines to analytics.jsonl, and a recorder that keeps
 * them in memory. The file tests log events and read the file back, so they see only lines already
 * written out and not those still waiting. Waiting lines go out when the batch is full, when it is
 * old enough at a BeginFrame, or when the service is destroyed, which is why several tests end a
 * scope before they read.
 */
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/engine/platform/TempFolderTest.h"

namespace {

using engine::AnalyticsBatching;
using engine::AnalyticsEvent;
using engine::AnalyticsFile;
using engine::AnalyticsRecorder;

// Parsing throws on a line that is not whole JSON, so a half-written event fails the test. Empty
// text gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream in(ReadBytes(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsFileTest : public TempFolderTest {
protected:
    std::filesystem::path file() const { return folder() / "analytics.jsonl"; }
    double now = 0.0;
    // Captures the fixture, not the value, so assigning now moves the time for a service already
    // made.
    AnalyticsFile::Clock clock = [this] { return now; };
};

TEST_F(AnalyticsFileTest, EachEventBecomesOneParsableJsonLineWithItsParameterAndTime) {
    {
        // The test makes neither level of this path; the service has to.
        AnalyticsFile analytics(folder() / "new" / "data");
        analytics.LogEvent("Paused");
        analytics.LogEvent("spend_virtual_currency", "coins", -250);
        // The quotes and the line break must be escaped, or this event would spread over two lines
        // and break the parsing.
        analytics.LogEvent("item_updrade", "magnet", "level \"3\"\nof 6");
    }
    const auto lines = ReadLines(folder() / "new" / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Paused");
    EXPECT_FALSE(lines[0].contains("parameter"));
    EXPECT_EQ(lines[1]["event"], "spend_virtual_currency");
    EXPECT_EQ(lines[1]["parameter"], nlohmann::json({{"name", "coins"}, {"value", -250}}));
    EXPECT_EQ(lines[2]["parameter"], nlohmann::json({{"name", "magnet"}, {"value", "level \"3\"\nof 6"}}));
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line;
}

TEST_F(AnalyticsFileTest, LinesWaitUntilTheBatchIsFullAndTheRestGoOutWhenTheServiceEnds) {
    {
        // The time stays at 0 here, so the age limit plays no part and only the count of three
        // sends a batch.
        AnalyticsFile analytics(folder(), AnalyticsBatching{3, 1000.0}, clock);
        analytics.LogEvent("a");
        analytics.LogEvent("b");
        EXPECT_TRUE(ReadLines(file()).empty());
        analytics.LogEvent("c");
        EXPECT_EQ(ReadLines(file()).size(), 3u);
        analytics.LogEvent("d");
        analytics.BeginFrame();
        EXPECT_EQ(ReadLines(file()).size(), 3u);
    }
    // The fourth line was written by the destructor at the end of the scope.
    const auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]["event"], "d");
}

TEST_F(AnalyticsFileTest, ABatchThatWaitedLongEnoughGoesOutOnTheNextFrame) {
    // Two events stay far below 100 lines, so only age counts. The first is logged at 10 and is
    // due at 15: at 14.9 it has waited 4.9 seconds, at 15.0 exactly 5, which is enough. Counted
    // from the second event, the batch would be due only at 19.
    AnalyticsFile analytics(folder(), AnalyticsBatching{100, 5.0}, clock);
    now = 10.0;
    analytics.LogEvent("first");
    now = 14.0;
    analytics.LogEvent("second");  // the batch's age counts from its oldest line
    now = 14.9;
    analytics.BeginFrame();
    EXPECT_TRUE(ReadLines(file()).empty());
    now = 15.0;
    analytics.BeginFrame();
    EXPECT_EQ(ReadLines(file()).size(), 2u);
}

TEST_F(AnalyticsFileTest, ALaterRunAppendsToTheEventsOfEarlierRuns) {
    for (const char* name : {"run1", "run2"}) {
        // Each pass destroys its service, so the second opens a file that already has a line.
        AnalyticsFile analytics(folder());
        analytics.LogEvent(name);
    }
    const auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "run1");
    EXPECT_EQ(lines[1]["event"], "run2");
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeMadeIsLoggedOnceAndEventsAreDropped) {
    // A plain file where a parent folder is needed makes creating the path fail.
    WriteBytes(folder() / "blocker", "a file where the folder should be");
    engine::LogCapture log;
    {
        AnalyticsFile analytics(folder() / "blocker" / "data", AnalyticsBatching{2, 1.0}, clock);
        for (int i = 0; i < 10; ++i) {
            analytics.LogEvent("event", "index", i);
            // Two seconds per pass exceed the age limit of one, so the failure gets many chances
            // to be logged again.
            now += 2.0;
            analytics.BeginFrame();
        }
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("analytics.jsonl"), std::string::npos) << log.errors()[0];
}

// The store already says the folder cannot be written; the events going too is a warning.
TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenDropsTheEventsWithAWarning) {
    // The outcome comes back as a number: 11 when an error was logged, 12 when no message names
    // the file, 0 when all is well.
    const int result = RunWithFolderReadOnly([this] {
        engine::LogCapture log;
        {
            AnalyticsFile analytics(folder(), AnalyticsBatching{1, 1.0}, clock);
            analytics.LogEvent("event", "index", 1);
        }
        if (!log.errors().empty()) return 11;
        return log.contains("analytics.jsonl") ? 0 : 12;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST(AnalyticsRecorderTest, KeepsEveryEventInOrderAndPassesEachOn) {
    AnalyticsRecorder next;
    AnalyticsRecorder recorder(&next);
    recorder.LogEvent("Home");
    recorder.LogEvent("earn_virtual_currency", "coins", 40);
    recorder.LogEvent("item_updrade", "jetpack", "2");
    // The explicit string keeps "2" as text beside the number 40; an event without a parameter has
    // an empty name and value.
    const std::vector<AnalyticsEvent> expected = {
        {"Home", "", {}}, {"earn_virtual_currency", "coins", 40}, {"item_updrade", "jetpack", std::string("2")}};
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_EQ(next.events(), expected);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"Home", "earn_virtual_currency", "item_updrade"}));
}

}  // namespace
