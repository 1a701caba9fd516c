/*
 * Runs the analytics file writer on a temporary folder and reads back the JSON lines it leaves
 * there. Events go in through LogEvent, wait in a batch and reach the file when the batch is full,
 * when BeginFrame finds it old enough or when the service is destroyed, so tests often close a
 * block before they read. Time comes from the fixture's now, and numbered events show loss,
 * repeats and changes of order. Write failures are staged with folders, a read-only folder and a
 * process-wide file size limit. The last test covers the in-memory recorder.
 */
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/engine/platform/TempFolderTest.h"

namespace {

using engine::AnalyticsBatching;
using engine::AnalyticsEvent;
using engine::AnalyticsFile;
using engine::AnalyticsLimits;
using engine::AnalyticsRecorder;

// parse throws on a line that is not whole JSON, so a record cut short or split over two lines
// fails the test that reads it.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::istringstream in(ReadBytes(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The "index" parameter of each stored event, in file order.
std::vector<int> Indexes(const std::filesystem::path& file) {
    std::vector<int> indexes;
    for (const auto& line : ReadLines(file)) indexes.push_back(line.at("parameter").at("value").get<int>());
    return indexes;
}

// The end is left out: Range(3, 6) is 3, 4, 5. An end below first would turn into a huge unsigned
// size.
std::vector<int> Range(int first, int end) {
    std::vector<int> range(static_cast<std::size_t>(end - first));
    std::iota(range.begin(), range.end(), first);
    return range;
}

void LogIndexes(AnalyticsFile& analytics, int first, int end) {
    for (int i = first; i < end; ++i) analytics.LogEvent("event", "index", i);
}

// Files written by this process may grow to `bytes` and no further while it lives, as on a
// disk that is full: a write that would pass it writes what fits and the next is refused.
class FileSizeLimit {
public:
    // With SIGXFSZ ignored, a write past the limit fails with an error; by default the signal
    // would end the test process.
    explicit FileSizeLimit(std::uintmax_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // The soft limit alone goes down. The hard one stays, since a process without privileges
        // could not raise it again in the destructor.
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first, so there is no moment when it is still low and the signal can
    // already end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

class AnalyticsFileTest : public TempFolderTest {
protected:
    std::filesystem::path file() const { return folder() / "analytics.jsonl"; }
    std::filesystem::path olderFile() const { return folder() / "analytics.jsonl.1"; }
    double now = 0.0;
    AnalyticsFile::Clock clock = [this] { return now; };
};

TEST_F(AnalyticsFileTest, EachEventBecomesOneParsableJsonLineWithItsParameterAndTime) {
    {
        AnalyticsFile analytics(folder() / "new" / "data");
        analytics.LogEvent("Paused");
        analytics.LogEvent("spend_virtual_currency", "coins", -250);
        // The quote and the line break must be escaped in the file; a raw line break would make
        // two lines of one event.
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
        // now stays at 0, so the 1000 seconds never pass and a full batch of three is the one
        // thing that sends lines before the end.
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
    const auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]["event"], "d");
}

TEST_F(AnalyticsFileTest, ABatchThatWaitedLongEnoughGoesOutOnTheNextFrame) {
    AnalyticsFile analytics(folder(), AnalyticsBatching{100, 5.0}, clock);
    now = 10.0;
    analytics.LogEvent("first");
    now = 14.0;
    analytics.LogEvent("second");  // the batch's age counts from its oldest line
    // The age is 14.9 - 10.0 = 4.9 seconds here, short of 5. At 15.0 it is exactly 5.0, which is
    // enough; counted from the second line it would be just 1.0.
    now = 14.9;
    analytics.BeginFrame();
    EXPECT_TRUE(ReadLines(file()).empty());
    now = 15.0;
    analytics.BeginFrame();
    EXPECT_EQ(ReadLines(file()).size(), 2u);
}

TEST_F(AnalyticsFileTest, ALaterRunAppendsToTheEventsOfEarlierRuns) {
    for (const char* name : {"run1", "run2"}) {
        AnalyticsFile analytics(folder());
        analytics.LogEvent(name);
    }
    const auto lines = ReadLines(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "run1");
    EXPECT_EQ(lines[1]["event"], "run2");
}

TEST_F(AnalyticsFileTest, AFolderThatCannotBeMadeIsLoggedOnceForAllItsFailedBatches) {
    // A plain file cannot have a folder below it, so making blocker/data fails even for a
    // privileged user.
    WriteBytes(folder() / "blocker", "a file where the folder should be");
    engine::LogCapture log;
    {
        AnalyticsFile analytics(folder() / "blocker" / "data", AnalyticsBatching{2, 1.0}, clock);
        for (int i = 0; i < 10; ++i) {
            analytics.LogEvent("event", "index", i);
            now += 2.0;
            analytics.BeginFrame();
        }
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("analytics.jsonl"), std::string::npos) << log.errors()[0];
}

// The store already says the folder cannot be written; the events waiting too is a warning.
TEST_F(AnalyticsFileTest, AFolderThatCannotBeWrittenIsAWarning) {
    const int result = RunWithFolderReadOnly([this] {
        engine::LogCapture log;
        {
            AnalyticsFile analytics(folder(), AnalyticsBatching{1, 1.0}, clock);
            analytics.LogEvent("event", "index", 1);
        }
        // The codes tell the failures apart: 11 for a logged error, 12 when no log line names the
        // file.
        if (!log.errors().empty()) return 11;
        return log.contains("analytics.jsonl") ? 0 : 12;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// Also over several runs, so a later run moves aside a file an earlier one filled.
TEST_F(AnalyticsFileTest, TheFileBecomesTheOlderOneBeforeABatchWouldTakeItPastItsSize) {
    constexpr std::uintmax_t kBytes = 400;  // a few lines
    struct Case {
        std::size_t batch;
        int runs;
    };
    // Thirty events split evenly: five runs log six each, and two runs log fifteen, which is five
    // whole batches of three. A split that left part of a batch at a run's end would break the
    // check on whole batches below.
    for (const Case& c : {Case{1, 1}, Case{3, 1}, Case{1, 5}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "batch " << c.batch << ", runs " << c.runs);
        std::filesystem::remove(file());
        std::filesystem::remove(olderFile());
        constexpr int kEvents = 30;
        for (int run = 0; run < c.runs; ++run) {
            // The limit of 100 waiting events is above the 30 logged, so a missing event was
            // dropped with an old file and not while waiting.
            AnalyticsFile analytics(folder(), AnalyticsBatching{c.batch, 1000.0}, clock, AnalyticsLimits{kBytes, 100});
            LogIndexes(analytics, run * kEvents / c.runs, (run + 1) * kEvents / c.runs);
        }
        EXPECT_LE(std::filesystem::file_size(file()), kBytes);
        EXPECT_LE(std::filesystem::file_size(olderFile()), kBytes);
        EXPECT_GT(std::filesystem::file_size(olderFile()), kBytes / 2) << "moved aside while it had room";
        // Batches stay whole, and the two files hold the newest events in order.
        EXPECT_EQ(Indexes(olderFile()).size() % c.batch, 0u);
        std::vector<int> kept = Indexes(olderFile());
        const std::vector<int> current = Indexes(file());
        kept.insert(kept.end(), current.begin(), current.end());
        ASSERT_FALSE(kept.empty());
        EXPECT_GT(kept.front(), 0) << "the oldest lines are dropped";
        // No gap and no repeat from the oldest kept event up to 29, across the move from one file
        // to the other.
        EXPECT_EQ(kept, Range(kept.front(), kEvents));
    }
}

// Each time a folder stands where the file should be, a run of failures, logged once.
TEST_F(AnalyticsFileTest, AFailedBatchWaitsAndGoesOutOnceAndInOrderWithTheNextThatCanBeWritten) {
    engine::LogCapture log;
    {
        AnalyticsFile analytics(folder(), AnalyticsBatching{2, 1000.0}, clock);
        // The file cannot be opened for writing while a folder has its name. The folder stays
        // empty, so remove can take it away again.
        std::filesystem::create_directory(file());
        LogIndexes(analytics, 0, 6);
        EXPECT_EQ(log.errors().size(), 1u);
        std::filesystem::remove(file());
        LogIndexes(analytics, 6, 8);
        EXPECT_EQ(Indexes(file()), Range(0, 8));

        std::filesystem::rename(file(), folder() / "earlier");
        std::filesystem::create_directory(file());
        LogIndexes(analytics, 8, 12);
        // The write that succeeded in between ended the first run of failures, so this one is
        // logged anew.
        EXPECT_EQ(log.errors().size(), 2u);
        std::filesystem::remove(file());
    }
    EXPECT_EQ(Indexes(folder() / "earlier"), Range(0, 8));
    EXPECT_EQ(Indexes(file()), Range(8, 12));
}

TEST_F(AnalyticsFileTest, ABatchCutShortByAFullDiskIsTakenBackAndGoesOutWholeLater) {
    AnalyticsFile analytics(folder(), AnalyticsBatching{3, 1000.0}, clock);
    LogIndexes(analytics, 0, 3);
    const std::uintmax_t before = std::filesystem::file_size(file());
    engine::LogCapture log;
    {
        const FileSizeLimit full(before + 100);  // room for one line and a bit
        LogIndexes(analytics, 3, 6);
    }
    // The lines that did fit are cut off again, so the file ends with a whole record and the retry
    // does not repeat them.
    EXPECT_EQ(std::filesystem::file_size(file()), before);
    EXPECT_EQ(log.errors().size(), 1u);
    LogIndexes(analytics, 6, 9);
    EXPECT_EQ(Indexes(file()), Range(0, 9));
}

TEST_F(AnalyticsFileTest, PastTheLimitTheOldestWaitingEventsAreDroppedWithOneLogLine) {
    engine::LogCapture log;
    std::filesystem::create_directory(file());
    {
        // Six events against room for three: 0, 1 and 2 go, while 3, 4 and 5 stay until the folder
        // is removed and the service ends.
        AnalyticsFile analytics(folder(), AnalyticsBatching{2, 1000.0}, clock, AnalyticsLimits{1024 * 1024, 3});
        LogIndexes(analytics, 0, 6);
        std::filesystem::remove(file());
    }
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& line) { return line.find("dropped") != std::string::npos; }),
              1);
    EXPECT_EQ(Indexes(file()), Range(3, 6));
}

TEST(AnalyticsRecorderTest, KeepsEveryEventInOrderAndPassesEachOn) {
    AnalyticsRecorder next;
    // next is declared first and so outlives the recorder that points to it.
    AnalyticsRecorder recorder(&next);
    recorder.LogEvent("Home");
    recorder.LogEvent("earn_virtual_currency", "coins", 40);
    recorder.LogEvent("item_updrade", "jetpack", "2");
    const std::vector<AnalyticsEvent> expected = {
        {"Home", "", {}}, {"earn_virtual_currency", "coins", 40}, {"item_updrade", "jetpack", std::string("2")}};
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_EQ(next.events(), expected);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"Home", "earn_virtual_currency", "item_updrade"}));
}

}  // namespace
