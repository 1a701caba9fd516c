/*
 * Turns analytics events into lines of JSON and appends them to a file in batches, or keeps them
 * in memory and hands them on to another service. The LogEvent forms all end in Log. For the file,
 * Log collects lines and flushes a full batch, BeginFrame flushes one that has grown old, and the
 * destructor writes the rest. The first failure to open or write ends the logging for that object.
 */
#include "engine/platform/Analytics.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "2026-12-23T08:22:45.123Z"
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char stamp[40];
    // The fraction is added by hand since strftime has none; the padding turns 7 ms into ".007".
    std::snprintf(stamp, sizeof stamp, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
    return stamp;
}

std::string JsonLine(const AnalyticsEvent& event) {
    // The double braces matter: a list of name and value pairs becomes a JSON object, while a
    // single pair alone would become an array.
    nlohmann::json line = {{"event", event.name}};
    if (!event.parameter.empty()) {
        const nlohmann::json value = std::visit(
            [](const auto& v) -> nlohmann::json {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
                else return v;
            },
            event.value);
        line["parameter"] = {{"name", event.parameter}, {"value", value}};
    }
    // Stamped when the event is logged, not when its batch reaches the file.
    line["time"] = UtcNow();
    return line.dump() + "\n";
}

}  // namespace

void AnalyticsService::LogEvent(const std::string& name) { Log({name, {}, {}}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& intName, int value) {
    Log({name, intName, value});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& stringName, const std::string& value) {
    Log({name, stringName, value});
}

void AnalyticsRecorder::Log(const AnalyticsEvent& event) {
    events_.push_back(event);
    if (passOn_) passOn_->Log(event);
}

std::vector<std::string> AnalyticsRecorder::names() const {
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const AnalyticsEvent& event : events_) names.push_back(event.name);
    return names;
}

// Touches no file; the folder and file are made by the first flush that has events. The default
// clock is steady, so setting the system time does not upset the age of a batch.
AnalyticsFile::AnalyticsFile(const std::filesystem::path& folder, AnalyticsBatching batching, Clock clock)
    : folder_(folder),
      file_(folder / kFileName),
      batching_(batching),
      clock_(clock ? std::move(clock) : SteadySeconds) {}

AnalyticsFile::~AnalyticsFile() { Flush(); }

void AnalyticsFile::Log(const AnalyticsEvent& event) {
    if (failed_) return;
    // The first event of a batch starts its age; later ones do not renew it, so a steady trickle
    // cannot put off the flush.
    if (pendingEvents_ == 0) oldestAt_ = clock_();
    pending_ += JsonLine(event);
    if (++pendingEvents_ >= batching_.events) Flush();
}

void AnalyticsFile::BeginFrame() {
    if (pendingEvents_ > 0 && clock_() - oldestAt_ >= batching_.seconds) Flush();
}

void AnalyticsFile::Flush() {
    if (pendingEvents_ == 0 || failed_) return;
    // The batch is taken out before the file is opened, so it is never written twice.
    const std::string lines = std::exchange(pending_, {});
    pendingEvents_ = 0;
    if (!Open()) return;
    out_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    out_.flush();
    // Checked after the flush, because write may only have filled the stream's buffer.
    if (!out_) Fail("cannot write");
}

bool AnalyticsFile::Open() {
    if (out_.is_open()) return true;
    std::error_code ignored;  // a failure shows when the file does not open
    std::filesystem::create_directories(folder_, ignored);
    // Appending keeps the lines of earlier runs.
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) Fail("cannot open");
    return !failed_;
}

void AnalyticsFile::Fail(const std::string& what) {
    // Makes Log and Flush return at once from now on. errno must still hold the cause when it is
    // read below, so put no call that could change it before that.
    failed_ = true;
    pending_.clear();
    pendingEvents_ = 0;
    // A folder the player may not write is already reported, as an error, by the store.
    const bool notWritable = errno == EACCES || errno == EROFS;
    engine::Log::Write(notWritable ? LogLevel::Warning : LogLevel::Error,
                       "analytics: " + what + " " + file_.string() + "; events of this run are dropped");
}

}  // namespace engine
