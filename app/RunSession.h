#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/RunOutcome.h"
#include "app/RunReplay.h"
#include "app/RunTape.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/services/RunArchive.h"
#include "harness/InputScript.h"

namespace app {

// The record kept or played (--replay) over one program run; the loops of a window and of a
// headless run use it alike. Every run is recorded, so the game can keep the record of a
// best run; --record also writes it to a file at the end.
class RunSession final : public RunArchive {
public:
    // With --replay reads the record and turns the options into those of its run; with
    // --record fixes the clock's start, so a replay sees the same days. False with one line
    // in error for a record that cannot be played.
    bool Prepare(Options& options, std::string& error);
    // The same for a record at hand, such as one the game asks to watch.
    bool PrepareReplay(engine::RunRecord record, Options& options, std::string& error);
    bool replaying() const { return replay_.has_value(); }
    RunReplay* replay() { return replay_ ? &*replay_ : nullptr; }
    // What a replay plays on: memory only, holding the values the record's run started from.
    std::unique_ptr<engine::PreferencesStore> ReplayProgress() const;
    // Right after the game's systems: starts a fresh tape, unless replaying, and serves the
    // game as its archive.
    void Begin(engine::Engine& engine, const Options& options, const engine::PreferencesStore& store);
    // The scripted input on an object kept across loads, which further run-long helpers may
    // sit on, then the autopilot or, in its place, a replay's swipes.
    engine::GameObject& AddPlayers(engine::Engine& engine, const Options& options, std::vector<ScriptEvent> script);
    // The time of the frame about to run: the record's, or `seconds`, which a tape keeps.
    double NextFrame(engine::Engine& engine, double seconds);
    // A replay that has played every frame.
    bool finished() const { return replay_ && replay_->finished(); }
    // At the end: writes the record when recording; false with one line in error if it cannot.
    bool Finish(const engine::Engine& engine, const Options& options, std::string& error);
    // The report's "replay" entry; null when not replaying.
    nlohmann::json Report(const engine::Engine& engine, const Options& options) const;
    bool watchRequested() const { return watchRequest_.has_value(); }
    // A record the game asked to watch, once.
    std::optional<engine::RunRecord> TakeWatchRequest();

    std::vector<std::uint8_t> RecordSoFar() override;
    void Watch(const std::vector<std::uint8_t>& record) override;
    std::string Export(const std::vector<std::uint8_t>& record, const std::string& name, std::string& error) override;

private:
    engine::Engine* engine_ = nullptr;
    std::filesystem::path exports_;
    std::optional<std::vector<std::uint8_t>> watchRequest_;
    std::optional<RunReplay> replay_;
    // These three belong to the engine of the last Begin and are used only while it lives.
    RunTape* tape_ = nullptr;
    const GameOverWatch* watch_ = nullptr;
};

}  // namespace app
