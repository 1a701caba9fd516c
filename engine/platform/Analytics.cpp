/*
 * Turns usage events into JSON lines and gathers them in memory so that many go to disk in one
 * append. The LogEvent forms build an AnalyticsEvent and hand it to the virtual Log, which either
 * records it or queues its line. Log, BeginFrame and the destructor each can lead to Flush, which
 * empties the queue once a write works. After a failed write the lines stay queued up to a limit,
 * and two flags keep the log to one message per run of failures.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Steady time does not jump when the wall clock is set, and the batching uses just differences
// between readings.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "2026-12-23T08:22:45.123Z"
std::string UtcNow() {
    // Seconds and milliseconds both come from this one reading, so they cannot straddle a second
    // boundary.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
    return stamp;
}

// An event "level" with the int parameter "number" of 3 gives
// {"event":"level","parameter":{"name":"number","value":3},"time":...}. Without indentation dump()
// writes no line breaks and escapes those inside strings, so one event stays one line.
std::string JsonLine(const AnalyticsEvent& event) {
    nlohmann::json line = {{"event", event.name}};
    if (!event.parameter.empty()) {
        const nlohmann::json value = std::visit(
            [](const auto& v) -> nlohmann::json {
                // The if constexpr keeps the monostate branch from being converted to JSON; a
                // named parameter without a value becomes null.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
                else return v;
            },
            event.value);
        line["parameter"] = {{"name", event.parameter}, {"value", value}};
    }
    line["time"] = UtcNow();
    return line.dump() + "\n";
}

}  // namespace

// The empty third member holds std::monostate, the variant's first alternative.
void AnalyticsService::LogEvent(const std::string& name) { Log({name, {}, {}}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& intName, int value) {
    Log({name, intName, value});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& stringName, const std::string& value) {
    Log({name, stringName, value});
}

void AnalyticsRecorder::Log(const AnalyticsEvent& event) {
    events_.push_back(event);
    // The next service is not owned, so it has to outlive the last Log call made here.
    if (passOn_) passOn_->Log(event);
}

std::vector<std::string> AnalyticsRecorder::names() const {
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const AnalyticsEvent& event : events_) names.push_back(event.name);
    return names;
}

AnalyticsFile::AnalyticsFile(const std::filesystem::path& folder, AnalyticsBatching batching, Clock clock,
                             AnalyticsLimits limits)
    : file_(folder / kFileName, limits.fileBytes),
      batching_(batching),
      clock_(clock ? std::move(clock) : SteadySeconds),
      waitingLimit_(limits.waitingEvents) {}

AnalyticsFile::~AnalyticsFile() { Flush(); }

void AnalyticsFile::Log(const AnalyticsEvent& event) {
    waiting_.push_back(JsonLine(event));
    // Checked after the push, so with a limit of 4096 the 4097th line pushes out the first.
    if (waiting_.size() > waitingLimit_) DropOldest();
    // The batch's age counts from its first event; later ones do not extend the wait.
    if (freshEvents_++ == 0) firstFreshAt_ = clock_();
    if (freshEvents_ >= batching_.events) Flush();
}

void AnalyticsFile::BeginFrame() {
    // With no fresh events the clock is not read, and lines left from a failed write are not
    // retried every frame.
    if (freshEvents_ > 0 && clock_() - firstFreshAt_ >= batching_.seconds) Flush();
}

void AnalyticsFile::Flush() {
    // Reset before the write, so after a failure the next attempt waits for new events to fill or
    // age a batch.
    freshEvents_ = 0;
    if (waiting_.empty()) return;
    std::string lines;
    for (const std::string& line : waiting_) lines += line;
    if (const std::error_code error = file_.Append(lines)) {
        // Reported before the flag is set, so just the first failure in a run is logged.
        if (!failing_) ReportFailure(error);
        failing_ = true;
        return;
    }
    waiting_.clear();
    failing_ = false;
    dropping_ = false;
}

void AnalyticsFile::DropOldest() {
    waiting_.pop_front();
    if (dropping_) return;
    dropping_ = true;
    engine::Log::Warning("analytics: more than " + std::to_string(waitingLimit_) + " events wait for " +
                         file().string() + "; the oldest are dropped");
}

void AnalyticsFile::ReportFailure(const std::error_code& error) const {
    // A folder the player may not write is already reported, as an error, by the store.
    const bool notWritable = error == std::errc::permission_denied || error == std::errc::read_only_file_system;
    engine::Log::Write(notWritable ? LogLevel::Warning : LogLevel::Error,
                       "analytics: cannot write " + file().string() + ": " + error.message() +
                           "; its events wait and go with the next batch (further failures are not logged "
                           "until a write works)");
}

}  // namespace engine
