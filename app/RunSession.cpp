#include "app/RunSession.h"

#include "app/Autopilot.h"
#include "app/RunSetup.h"
#include "app/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"

namespace app {

bool RunSession::Prepare(Options& options, std::string& error) {
    if (!options.replayFile.empty()) {
        std::optional<engine::RunRecord> record = ReadRunFile(options.replayFile, error);
        if (!record) return false;
        std::optional<Options> replayed = ReplayOptions(*record, options, error);
        if (!replayed) {
            error = options.replayFile + ": " + error;
            return false;
        }
        options = std::move(*replayed);
        replay_.emplace(std::move(*record));
    }
    if (!options.recordFile.empty() && !options.clock) options.clock = engine::SystemClock().Now();
    return true;
}

std::unique_ptr<engine::PreferencesStore> RunSession::ReplayProgress() const {
    auto store = std::make_unique<engine::PreferencesStore>();
    if (!replay_) return store;
    for (const auto& [key, value] : replay_->record().preferences) {
        std::visit(
            [&store, &k = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store->SetInt(k, v);
                else if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                else store->SetString(k, v);
            },
            value);
    }
    return store;
}

void RunSession::Begin(engine::Engine& engine, const Options& options, const engine::PreferencesStore& store) {
    if (options.recordFile.empty() || !options.clock) return;
    tape_ = std::make_unique<RunTape>(engine, StartRecord(options, *options.clock, store));
    engine.Provide(*tape_);
}

engine::GameObject& RunSession::AddPlayers(engine::Engine& engine, const Options& options,
                                           std::vector<ScriptEvent> script) {
    engine::GameObject& driver = engine.CreateObject("ScriptPlayer");
    engine.DontDestroyOnLoad(driver);
    driver.AddComponent<ScriptPlayer>().events = std::move(script);
    watch_ = &driver.AddComponent<GameOverWatch>();
    if (options.autopilot) AddAutopilot(engine).idle = options.autopilotIdle;
    if (replay_) {
        // Where the recorded swipes were given, in the frame's order of updates: on the
        // autopilot's object when it played, else with the script's.
        engine::GameObject* place = &driver;
        if (options.replayedAutopilot) {
            place = &engine.CreateObject("ReplaySwipes");
            engine.DontDestroyOnLoad(*place);
        }
        place->AddComponent<ReplaySwipes>().replay = &*replay_;
    }
    return driver;
}

double RunSession::NextFrame(engine::Engine& engine, double seconds) {
    if (replay_) seconds = replay_->BeginFrame(engine.Service<engine::InputSystem>());
    if (tape_) tape_->AddFrame(seconds);
    return seconds;
}

bool RunSession::Finish(const engine::Engine& engine, const Options& options, std::string& error) {
    if (!tape_) return true;
    engine::RunRecord record = tape_->record();
    if (watch_) ReadOutcome(engine, *watch_).PutInto(record.setup);
    return WriteRunFile(options.recordFile, record, error);
}

nlohmann::json RunSession::Report(const engine::Engine& engine, const Options& options) const {
    if (!replay_ || !watch_) return nullptr;
    return ReplayReport(options.replayFile, RunOutcome::From(replay_->record().setup), ReadOutcome(engine, *watch_));
}

}  // namespace app
