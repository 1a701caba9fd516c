#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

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

// When waiting lines of an AnalyticsFile go out: a full batch, or the oldest this old.
struct AnalyticsBatching {
    std::size_t events = 32;
    double seconds = 5.0;
};

// Appends events as JSON lines ("event", an optional "parameter" with "name" and "value",
// "time" in UTC) to folder/"analytics.jsonl". Lines wait in memory and go out together when
// a batch is full, when the oldest has waited long enough (checked once a frame) and when the
// service ends, so logging never waits on the disk and nothing is synced per event. A file
// that cannot be opened or written is logged once; from then on events are dropped.
class AnalyticsFile : public AnalyticsService, public EngineSystem {
public:
    // Monotonic seconds; tests pass their own.
    using Clock = std::function<double()>;

    explicit AnalyticsFile(const std::filesystem::path& folder, AnalyticsBatching batching = {}, Clock clock = {});
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    static constexpr const char* kFileName = "analytics.jsonl";

    void Log(const AnalyticsEvent& event) override;
    void BeginFrame() override;
    void Flush();

    const std::filesystem::path& file() const { return file_; }

private:
    bool Open();
    void Fail(const std::string& what);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    AnalyticsBatching batching_;
    Clock clock_;
    std::ofstream out_;
    std::string pending_;
    std::size_t pendingEvents_ = 0;
    double oldestAt_ = 0.0;
    bool failed_ = false;
};

}  // namespace engine
