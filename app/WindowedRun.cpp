#include "app/WindowedRun.h"

#include <algorithm>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/RenderBench.h"
#include "app/RunSession.h"
#include "app/StartupBench.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/RunRecord.h"
#include "engine/platform/CurlWebFetch.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/SdlLinkOpener.h"
#include "engine/window/SdlMessageBox.h"
#include "engine/window/SdlWindow.h"

namespace app {
namespace {

// Pictures due at given times of the run, taken from the frame just drawn.
class Screenshots {
public:
    explicit Screenshots(std::vector<Options::Screenshot> due) : due_(std::move(due)) {
        std::stable_sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    }
    bool asked() const { return !due_.empty(); }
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
};

int Play(engine::Engine& engine, engine::SdlWindow& window, engine::GlesRenderBackend& gles, const Options& options,
         std::vector<ScriptEvent> script, RunSession& session) {
    auto& audio = engine.Service<engine::AudioSystem>();
    audio.UseDevice(engine::SdlAudioDevice::Open(audio.mixer()));
    engine.Provide<engine::LinkOpener>(engine.AddSystem(std::make_unique<engine::SdlLinkOpener>()));
    if (!options.offline) engine.AddSystem<engine::WebFetch>(std::make_unique<engine::CurlWebFetch>());
    session.AddPlayers(engine, options, std::move(script));
    // A replay plays its record's input; the person's does not reach the game.
    if (session.replaying()) engine.Service<engine::InputSystem>().divert = [](const engine::InputEvent&) {};
    LoadFirstScene(engine, options);

    Screenshots screenshots(options.screenshots);
    window.TakeFrameTime();
    bool open = true;
    const ApplicationQuit& quit = engine.Service<ApplicationQuit>();
    while ((open = window.PumpEvents(engine)) && !quit.requested && !(screenshots.asked() && screenshots.done()) &&
           !session.finished()) {
        // To the microsecond, which a record keeps exactly in a byte or two.
        const double measured = options.dtGiven ? options.dt : engine::WholeMicroseconds(window.TakeFrameTime());
        engine.RunFrame(session.NextFrame(engine, measured));
        if (!screenshots.TakeDue(engine.time().unscaledTime, engine.Service<engine::RenderSystem>().backend())) return 1;
        window.Present();
        if (options.benchStartup) return FinishStartupBench(engine, gles);
    }
    std::string error;
    if (!session.Finish(engine, options, error)) {
        std::cerr << "lanedash: " << error << "\n";
        return 2;
    }
    if (session.replaying()) std::cerr << "lanedash: replay " << session.Report(engine, options).dump() << "\n";
    if (open) engine.SendApplicationQuit();
    return 0;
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
    if (!engine::SdlWindow::ConnectDisplay(error)) {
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
        engine::Engine engine;  // after the window: its GL objects go while the context lives
        ApplicationQuit quit;
        AddGameSystems(engine, *store, quit, options);
        session.Begin(engine, options, *store);
        auto backend = std::make_unique<engine::GlesRenderBackend>(DataFolder(options) / "shaders");
        engine::GlesRenderBackend& gles = *backend;
        auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        render.AddOverlay(engine.Service<engine::UiSystem>());
        if (options.benchRenderFrames > 0) return RunRenderBench(engine, *window, gles, options.benchRenderFrames);
        return Play(engine, *window, gles, options, std::move(*script), session);
    } catch (const std::exception& e) {
        std::cerr << "lanedash: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
