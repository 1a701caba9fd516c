#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/EventLog.h"

namespace coretest {

using ::Events;

// Writes "<label>.<Callback>" into a shared list for every callback it gets, then runs the
// hook set for that callback, so a test can act from inside the frame. The label is the
// object's name unless given.
class Recorder : public engine::Behaviour {
public:
    using Hook = std::function<void(Recorder&)>;

    explicit Recorder(Events& events, std::string label = {}) : events_(events), label_(std::move(label)) {}

    void On(const std::string& callback, Hook hook) { hooks_[callback] = std::move(hook); }
    void Note(std::string_view what) { events_.push_back(label() + "." + std::string(what)); }
    std::string label() const { return label_.empty() ? name() : label_; }

    // Targets for delayed calls.
    void Ping() { Record("Ping"); }
    void Pong() { Record("Pong"); }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(std::string_view callback) {
        Note(callback);
        if (auto it = hooks_.find(callback); it != hooks_.end()) it->second(*this);
    }

private:
    Events& events_;
    std::string label_;
    std::map<std::string, Hook, std::less<>> hooks_;
};

// One engine per test, a shared event list, and a capture of the log.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A fresh active object carrying a recorder; Awake and OnEnable run before this returns.
    Recorder& Make(std::string name, engine::Transform* parent = nullptr) {
        return world.CreateObject(std::move(name), parent).AddComponent<Recorder>(events);
    }

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) world.RunFrame(seconds);
    }

    Events Take(std::initializer_list<std::string_view> callbacks = {}) { return TakeEvents(events, callbacks); }

    std::size_t Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

    // Declared before the engine so both outlive the callbacks it runs while it shuts down.
    engine::LogCapture log;
    Events events;
    engine::Engine world;
};

}  // namespace coretest
