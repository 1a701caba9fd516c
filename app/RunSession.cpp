/*
 * Ties a program run to a run record, either one being played or one being taped. Prepare settles
 * the options, Begin starts a tape unless replaying, AddPlayers adds the input sources and the
 * game over watch, and NextFrame supplies each frame's length. Finish writes the taped record and
 * Report compares a replay with its record. While taping, the session also serves the game as its
 * archive.
 */
#include "app/RunSession.h"

#include "app/GameSetup.h"
#include "app/RunSetup.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "harness/Autopilot.h"
#include "harness/ScriptPlayer.h"

#include <fstream>

namespace app {

bool RunSession::Prepare(Options& options, std::string& error) {
    if (!options.replayFile.empty()) {
        std::optional<engine::RunRecord> record = ReadRunFile(options.replayFile, error);
        if (!record) return false;
        if (!PrepareReplay(std::move(*record), options, error)) {
            // PrepareReplay leaves the options alone when it fails, so replayFile still names the
            // file. ReadRunFile puts the path into its own messages.
            error = options.replayFile + ": " + error;
            return false;
        }
    }
    // A set clock runs on with the frame times, which the record holds; the machine's would not.
    if (!options.clock) options.clock = engine::SystemClock().Now();
    return true;
}

bool RunSession::PrepareReplay(engine::RunRecord record, Options& options, std::string& error) {
    // Works on a copy of the options, so a refused record changes neither them nor replay_. The
    // record is moved only after this call has read it.
    std::optional<Options> replayed = ReplayOptions(record, options, error);
    if (!replayed) return false;
    options = std::move(*replayed);
    replay_.emplace(std::move(record));
    return true;
}

std::unique_ptr<engine::PreferencesStore> RunSession::ReplayProgress() const {
    auto store = std::make_unique<engine::PreferencesStore>();
    if (!replay_) return store;
    for (const auto& [key, value] : replay_->record().preferences) {
        std::visit(
            [&store, &k = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The setter follows the type held in the variant, so an int preference comes back
                // as an int and not as text.
                if constexpr (std::is_same_v<T, int>) store->SetInt(k, v);
                else if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                else store->SetString(k, v);
            },
            value);
    }
    return store;
}

void RunSession::Begin(engine::Engine& engine, const Options& options, const engine::PreferencesStore& store) {
    engine_ = &engine;
    exports_ = DataFolder(options) / "runs";
    // Cleared first, so that a Begin which tapes nothing leaves no pointer to an earlier engine's
    // tape.
    tape_ = nullptr;
    if (replay_ || !options.clock) return;
    tape_ = &engine.AddSystem(std::make_unique<RunTape>(engine, StartRecord(options, *options.clock, store)));
    // Reached only when taping; a replay does not offer the session as an archive.
    engine.Provide<RunArchive>(*this);
}

engine::GameObject& RunSession::AddPlayers(engine::Engine& engine, const Options& options,
                                           std::vector<ScriptEvent> script) {
    engine::GameObject& driver = engine.CreateObject("ScriptPlayer");
    engine.DontDestroyOnLoad(driver);
    driver.AddComponent<ScriptPlayer>().events = std::move(script);
    watch_ = &driver.AddComponent<GameOverWatch>();
    // ReplayOptions turns autopilot off, so after PrepareReplay the swipes come from the record
    // alone.
    if (options.autopilot) AddAutopilot(engine, options);
    if (replay_) {
        // Where the recorded swipes were given, in the frame's order of updates: on the
        // autopilot's object when it played, else with the script's.
        engine::GameObject* place = &driver;
        if (options.replayedAutopilot) {
            place = &engine.CreateObject("ReplaySwipes");
            engine.DontDestroyOnLoad(*place);
        }
        // Points into replay_, so the session must outlive this component.
        place->AddComponent<ReplaySwipes>().replay = &*replay_;
    }
    return driver;
}

double RunSession::NextFrame(engine::Engine& engine, double seconds) {
    // The recorded length replaces the caller's. The replay must not be finished when this is
    // called.
    if (replay_) seconds = replay_->BeginFrame(engine.Service<engine::InputSystem>());
    if (tape_) tape_->AddFrame(seconds);
    return seconds;
}

bool RunSession::Finish(const engine::Engine& engine, const Options& options, std::string& error) {
    // With no tape or no file asked for there is nothing to write, which counts as success.
    if (!tape_ || options.recordFile.empty()) return true;
    if (tape_->full()) {
        error = "the run was too long to record in " + options.recordFile;
        return false;
    }
    engine::RunRecord record = tape_->record();
    if (watch_) ReadOutcome(engine, *watch_).PutInto(record.setup);
    return WriteRunFile(options.recordFile, record, error);
}

std::vector<std::uint8_t> RunSession::RecordSoFar() {
    if (!tape_ || tape_->full() || !engine_) return {};
    // A copy, so the outcome and start frame added below stay off the tape, which goes on
    // recording.
    engine::RunRecord record = tape_->record();
    if (watch_) ReadOutcome(*engine_, *watch_).PutInto(record.setup);
    // RunReplay::shownFrom reads this back to find the first frame worth showing.
    record.setup["shown_from"] = std::to_string(tape_->framesBeforeScene());
    return engine::EncodeRunRecord(record);
}

void RunSession::Watch(const std::vector<std::uint8_t>& record) { watchRequest_ = record; }

std::optional<engine::RunRecord> RunSession::TakeWatchRequest() {
    if (!watchRequest_) return std::nullopt;
    engine::DecodedRunRecord decoded = engine::DecodeRunRecord(*watchRequest_, LANEDASH_VERSION);
    // Cleared whether or not decoding worked, so a bad record is reported once and not tried again
    // on the next call.
    watchRequest_.reset();
    if (!decoded.record) engine::Log::Error("cannot watch the run: " + decoded.message);
    return std::move(decoded.record);
}

std::string RunSession::Export(const std::vector<std::uint8_t>& record, const std::string& name, std::string& error) {
    std::error_code ec;
    // A folder that already exists is no error, and with ec passed in a failure is reported there
    // instead of thrown.
    std::filesystem::create_directories(exports_, ec);
    const std::filesystem::path file = exports_ / (name + ".ldrun");
    if (ec) {
        error = "cannot make the folder " + exports_.string() + ": " + ec.message();
        return {};
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    // Closing flushes what is still buffered, so a late write error, such as a full disk, shows in
    // the check below.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return {};
    }
    return file.string();
}

nlohmann::json RunSession::Report(const engine::Engine& engine, const Options& options) const {
    if (!replay_ || !watch_) return nullptr;
    // A fact missing from the record reads as -1 and matches only if the replay has -1 there too.
    return ReplayReport(options.replayFile, RunOutcome::From(replay_->record().setup), ReadOutcome(engine, *watch_));
}

}  // namespace app
