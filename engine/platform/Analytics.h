#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/RotatingFile.h"

namespace engine {

// One usage event: a name and at most one named parameter.
struct AnalyticsEvent {
    using Value = std::variant<std::monostate, int, std::string>;

    std::string name;
    std::string parameter;  // empty when the event has none
    Value value;

    bool operator==(const AnalyticsEvent&) const = default;
};

// Where a game's usage events go. Games call the three LogEvent forms; a service only
// decides what to do with one event.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& intName, int value);
    void LogEvent(const std::string& name, const std::string& stringName, const std::string& value);

    virtual void Log(const AnalyticsEvent& event) = 0;
};

// Keeps every event in memory, in order, and hands each on to another service when given
// one, so a run can both report its events and store them.
class AnalyticsRecorder : public AnalyticsService {
public:
    explicit AnalyticsRecorder(AnalyticsService* passOn = nullptr) : passOn_(passOn) {}

    void Log(const AnalyticsEvent& event) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::vector<std::string> names() const;

private:
    AnalyticsService* passOn_;
    std::vector<AnalyticsEvent> events_;
};

// When waiting lines of an AnalyticsFile go out: once this many events came in since the
// last time, or the first of them is this old.
struct AnalyticsBatching {
    std::size_t events = 32;
    double seconds = 5.0;
};

// How much an AnalyticsFile keeps.
struct AnalyticsLimits {
    // Past this the file becomes "analytics.jsonl.1", over the older one.
    std::uintmax_t fileBytes = 1024 * 1024;
    // Events kept in memory while the file cannot be written; past this the oldest go.
    std::size_t waitingEvents = 4096;
};

// Appends events as JSON lines ("event", an optional "parameter" with "name" and "value",
// "time" in UTC) to folder/"analytics.jsonl". Lines wait in memory and go out together when
// a batch is full, when its first line has waited long enough (checked once a frame) and when the
// service ends, so logging never waits on the disk and nothing is synced per event. A batch
// that cannot be written (a full disk) keeps waiting with the events after it and goes out
// with the next batch; the first failure of a run of them is logged.
class AnalyticsFile : public AnalyticsService, public EngineSystem {
public:
    // Monotonic seconds; tests pass their own.
    using Clock = std::function<double()>;

    explicit AnalyticsFile(const std::filesystem::path& folder, AnalyticsBatching batching = {}, Clock clock = {},
                           AnalyticsLimits limits = {});
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    static constexpr const char* kFileName = "analytics.jsonl";

    void Log(const AnalyticsEvent& event) override;
    void BeginFrame() override;
    void Flush();

    const std::filesystem::path& file() const { return file_.path(); }

private:
    void DropOldest();
    void ReportFailure(const std::error_code& error) const;

    RotatingFile file_;
    AnalyticsBatching batching_;
    Clock clock_;
    std::size_t waitingLimit_;
    std::deque<std::string> waiting_;  // Lines not in the file yet, oldest first.
    // Events logged since the last flush, and when the first of them was.
    std::size_t freshEvents_ = 0;
    double firstFreshAt_ = 0.0;
    // Each said once in a run of failed writes.
    bool failing_ = false;
    bool dropping_ = false;
};

}  // namespace engine
