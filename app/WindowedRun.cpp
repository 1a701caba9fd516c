#include "app/WindowedRun.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/ReplayControls.h"
#include "app/RunSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/RunRecord.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CurlWebFetch.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/SdlLinkOpener.h"
#include "engine/window/SdlMessageBox.h"
#include "engine/window/SdlWindow.h"
#include "game/flow/GameStatics.h"
#include "harness/PaceBench.h"
#include "harness/RenderBench.h"
#include "harness/StartupBench.h"

namespace app {
namespace {

// Pictures due at given times of the run, taken from the frame just drawn.
class Screenshots {
public:
    explicit Screenshots(std::vector<Options::Screenshot> due) : due_(std::move(due)) {
        std::stable_sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    }
    bool asked() const { return !due_.empty(); }
    // Seconds of the stretches of play before this one, whose times count on from there.
    double elapsed() const { return elapsed_; }
    void Pass(double seconds) { elapsed_ += seconds; }
    bool done() const { return next_ == due_.size(); }
    // False when a picture could not be saved.
    bool TakeDue(double now, engine::RenderBackend& backend) {
        for (; next_ < due_.size() && due_[next_].seconds <= now; ++next_) {
            std::vector<std::uint8_t> rgba;
            int width = 0, height = 0;
            std::string error = "the renderer has no pixels";
            if (!backend.ReadPixels(rgba, width, height) || !engine::WritePng(due_[next_].file, rgba, width, height, error)) {
                std::cerr << "lanedash: screenshot " << due_[next_].file << ": " << error << "\n";
                return false;
            }
            std::cerr << "lanedash: saved " << due_[next_].file << " at " << now << " s\n";
        }
        return true;
    }

private:
    std::vector<Options::Screenshot> due_;
    std::size_t next_ = 0;
    double elapsed_ = 0.0;
};

// The linked GL programs go to the user's cache folder; the data folder held them before,
// so that old copy goes. Without a home folder nothing is kept and every start compiles.
std::filesystem::path ShaderCacheFolder(const Options& options) {
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(options) / "shaders", ignored);
    const std::optional<std::filesystem::path> cache = engine::DefaultCacheFolder("lanedash");
    return cache ? *cache : std::filesystem::path();
}

// The engine of one stretch of play in the window: the game's systems with the window's
// renderer, audio, opener of links and web.
struct WindowEngine {
    WindowEngine(engine::PreferencesStore& store, const Options& options) {
        // Each stretch starts as a fresh program would, or a replay would play otherwise.
        ResetGameStatics();
        AddGameSystems(engine, store, quit, options);
        auto backend = std::make_unique<engine::GlesRenderBackend>(ShaderCacheFolder(options));
        gles = backend.get();
        render = &engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        render->AddOverlay(engine.Service<engine::UiSystem>());
    }
    void Connect(const Options& options) {
        auto& audio = engine.Service<engine::AudioSystem>();
        audio.UseDevice(engine::SdlAudioDevice::Open(audio.mixer()));
        engine.AddSystem<engine::LinkOpener>(std::make_unique<engine::SdlLinkOpener>());
        if (!options.offline) engine.AddSystem<engine::WebFetch>(std::make_unique<engine::CurlWebFetch>());
    }

    engine::Engine engine;  // made after the window: its GL objects go while the context lives
    ApplicationQuit quit;
    engine::GlesRenderBackend* gles = nullptr;
    engine::RenderSystem* render = nullptr;
};

// How a stretch of play in the window ended.
enum class Ended { Quit, Failed, Watch };

Ended Play(WindowEngine& game, engine::SdlWindow& window, const Options& options, std::vector<ScriptEvent> script,
           RunSession& session, Screenshots& screenshots, bool first, int& code) {
    engine::Engine& engine = game.engine;
    game.Connect(options);
    session.AddPlayers(engine, options, std::move(script));
    // Back from watching a run, the game starts again at the main menu.
    if (first) LoadFirstScene(engine, options);
    else engine.LoadSceneNow("Game");

    std::optional<PaceBench> pace;
    if (options.benchPaceSeconds > 0.0) pace.emplace(engine, options.benchPaceSeconds, options.play ? "run" : "menu");
    window.TakeFrameTime();
    bool open = true;
    const double before = screenshots.elapsed();
    while ((open = window.PumpEvents(engine)) && !game.quit.requested && !(screenshots.asked() && screenshots.done()) &&
           !session.watchRequested()) {
        // To the microsecond, which a record keeps exactly in a byte or two.
        const double measured = options.dtGiven ? options.dt : engine::WholeMicroseconds(window.TakeFrameTime());
        engine.RunFrame(session.NextFrame(engine, measured));
        if (!screenshots.TakeDue(before + engine.time().unscaledTime, game.render->backend())) {
            code = 1;
            return Ended::Failed;
        }
        window.Present();
        if (options.benchStartup) {
            code = FinishStartupBench(engine, *game.gles);
            return Ended::Quit;
        }
        if (pace && pace->Presented()) break;
    }
    screenshots.Pass(engine.time().unscaledTime);
    std::string error;
    if (!session.Finish(engine, options, error)) {
        std::cerr << "lanedash: " << error << "\n";
        code = 2;
        return Ended::Failed;
    }
    if (session.watchRequested()) return Ended::Watch;
    if (open) engine.SendApplicationQuit();
    return Ended::Quit;
}

// How watching a replay ended.
enum class Watched { Closed, WindowClosed, Failed };

// Plays the session's replay with its controls until the person closes it, or, with
// `closeAtEnd`, until it ends.
Watched PlayReplay(engine::SdlWindow& window, const Options& options, RunSession& replay, Screenshots& screenshots,
                bool closeAtEnd) {
    const std::unique_ptr<engine::PreferencesStore> store = replay.ReplayProgress();
    ReplayControls controls;  // before the engine, which draws it to the end
    window.ResendPicture();
    WindowEngine game(*store, options);
    engine::Engine& engine = game.engine;
    game.render->AddOverlay(controls);
    game.Connect(options);
    replay.Begin(engine, options, *store);
    replay.AddPlayers(engine, options, {});
    // The record plays the game's input; the person's works the controls.
    engine.Service<engine::InputSystem>().divert = [&controls](const engine::InputEvent& event) { controls.Take(event); };
    LoadFirstScene(engine, options);

    // Skipping runs this many frames between two shown, drawing only the last.
    constexpr int kSkipFrames = 240;
    const double total = std::max(replay.replay()->secondsInAll(), 1e-9);
    const double before = screenshots.elapsed();
    window.TakeFrameTime();
    bool open = true;
    // Pictures are timed by the replay's clock, and by the real one while it stands still.
    double shown = 0.0;
    while ((open = window.PumpEvents(engine)) && !controls.closed && !(screenshots.asked() && screenshots.done()) &&
           !(closeAtEnd && replay.finished())) {
        const double real = window.TakeFrameTime();
        const double playedBefore = replay.replay()->secondsPlayed();
        const std::size_t ahead = replay.replay()->shownFrom() - std::min(replay.replay()->shownFrom(), replay.replay()->framesPlayed());
        int frames = replay.finished() || controls.paused ? 0 : controls.skipping ? kSkipFrames : controls.fast ? 2 : 1;
        // What led up to the run goes by as fast as it can be played.
        if (ahead > 0) frames = static_cast<int>(std::min<std::size_t>(ahead, kSkipFrames));
        for (int i = 0; i < frames && !replay.finished(); ++i) {
            game.render->SetDrawing(i + 1 == frames || replay.replay()->framesPlayed() + 1 == replay.replay()->record().frames.size());
            engine.RunFrame(replay.NextFrame(engine, 0.0));
        }
        controls.Show(replay.replay()->secondsPlayed() / total);
        shown += replay.replay()->secondsPlayed() > playedBefore ? replay.replay()->secondsPlayed() - playedBefore : real;
        if (frames == 0) {
            // Time stands still; the picture is drawn again for the controls.
            game.render->SetDrawing(true);
            game.render->Render();
        }
        if (!screenshots.TakeDue(before + shown, game.render->backend())) return Watched::Failed;
        window.Present();
    }
    screenshots.Pass(shown);
    std::cerr << "lanedash: replay " << replay.Report(engine, options).dump() << "\n";
    return open && !(screenshots.asked() && screenshots.done()) ? Watched::Closed : Watched::WindowClosed;
}

}  // namespace

int RunWindowed(const Options& given) {
    std::string error;
    std::optional<std::vector<ScriptEvent>> script = ReadInputFile(given.inputFile, error);
    Options options = given;
    RunSession session;
    if (!script || !session.Prepare(options, error)) {
        std::cerr << "lanedash: " << error << "\n";
        return 2;
    }
    engine::Log::SetEcho(engine::LogLevel::Warning);
    // Declared before the progress, so it is let go only after the store has closed. A
    // replay leaves the data folder's progress alone, so it needs no hold on it.
    const std::optional<engine::DataFolderLock> lock =
        session.replaying() ? std::nullopt : std::optional<engine::DataFolderLock>(std::in_place, DataFolder(options));
    if (lock && lock->heldElsewhere()) {
        const AlreadyRunningMessage message(options);
        std::cerr << "lanedash: " << message.fact << " " << message.remedy << "\n";
        // Started from a desktop, nobody reads stderr. The box does not wrap its lines.
        engine::ShowErrorMessage("Lane Dash", message.fact + "\n" + message.remedy);
        return kAlreadyRunningExitCode;
    }
    // Opening the saved progress waits on the disk; it goes on while the display and the GL
    // driver load, the longest wait of a start. Nothing else logs until it is taken.
    std::future<std::unique_ptr<engine::PreferencesStore>> progress =
        std::async(std::launch::async, [&options, &session] {
            return session.replaying() ? session.ReplayProgress() : OpenProgress(options);
        });
    engine::WindowOptions look;
    look.width = options.width;
    look.height = options.height;
    look.vsync = options.benchRenderFrames == 0;
    // Fixed-step runs replay a headless run and benches draw flat out: neither waits.
    look.paced = options.benchRenderFrames == 0 && !options.dtGiven;
    look.windowClass = LANEDASH_APP_ID;  // as the desktop entry's StartupWMClass, so docks match the two
    if (!engine::SdlWindow::ConnectDisplay(look, error)) {
        std::cerr << "lanedash: no display to open a window on (" << error
                  << "); run it headless: lanedash --headless --play --seconds 10\n";
        return 1;
    }
    const std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(look, error);
    if (!window) {
        std::cerr << "lanedash: cannot open a " << look.width << "x" << look.height << " window: " << error << "\n";
        return 1;
    }
    try {
        const std::unique_ptr<engine::PreferencesStore> store = progress.get();
        Screenshots screenshots(options.screenshots);
        if (session.replaying()) return PlayReplay(*window, options, session, screenshots, true) == Watched::Failed ? 1 : 0;
        for (bool first = true;; first = false) {
            int code = 0;
            Ended ended = Ended::Quit;
            {
                window->ResendPicture();
                WindowEngine game(*store, options);
                session.Begin(game.engine, options, *store);
                if (options.benchRenderFrames > 0) return RunRenderBench(game.engine, *window, *game.gles, options.benchRenderFrames);
                ended = Play(game, *window, options, first ? std::move(*script) : std::vector<ScriptEvent>{}, session,
                             screenshots, first, code);
                // The game goes on afterwards from the time it stopped at.
                options.clock = game.engine.Service<engine::Clock>().Now();
                options.play = false;
            }
            if (ended != Ended::Watch) return code;
            std::optional<engine::RunRecord> record = session.TakeWatchRequest();
            RunSession replay;
            Options watched = options;
            if (!record || !replay.PrepareReplay(std::move(*record), watched, error)) {
                engine::Log::Error("cannot watch the run: " + (record ? error : std::string("its record does not read")));
                continue;
            }
            const Watched watching = PlayReplay(*window, watched, replay, screenshots, false);
            if (watching != Watched::Closed) return watching == Watched::Failed ? 1 : 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "lanedash: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
