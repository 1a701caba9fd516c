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

#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/PaceBench.h"
#include "app/RenderBench.h"
#include "app/StartupBench.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

// The linked GL programs go to the user's cache folder; the data folder held them before,
// so that old copy goes. Without a home folder nothing is kept and every start compiles.
std::filesystem::path ShaderCacheFolder(const Options& options) {
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(options) / "shaders", ignored);
    const std::optional<std::filesystem::path> cache = engine::DefaultCacheFolder("lanedash");
    return cache ? *cache : std::filesystem::path();
}

int Play(engine::Engine& engine, engine::SdlWindow& window, engine::GlesRenderBackend& gles, const Options& options,
         std::vector<ScriptEvent> script) {
    auto& audio = engine.Service<engine::AudioSystem>();
    audio.UseDevice(engine::SdlAudioDevice::Open(audio.mixer()));
    engine.AddSystem<engine::LinkOpener>(std::make_unique<engine::SdlLinkOpener>());
    if (!options.offline) engine.AddSystem<engine::WebFetch>(std::make_unique<engine::CurlWebFetch>());
    AddScriptPlayer(engine, std::move(script));
    if (options.autopilot) AddAutopilot(engine, options);
    LoadFirstScene(engine, options);

    Screenshots screenshots(options.screenshots);
    std::optional<PaceBench> pace;
    if (options.benchPaceSeconds > 0.0) pace.emplace(engine, options.benchPaceSeconds, options.play ? "run" : "menu");
    window.TakeFrameTime();
    bool open = true;
    const ApplicationQuit& quit = engine.Service<ApplicationQuit>();
    while ((open = window.PumpEvents(engine)) && !quit.requested && !(screenshots.asked() && screenshots.done())) {
        engine.RunFrame(options.dtGiven ? options.dt : window.TakeFrameTime());
        if (!screenshots.TakeDue(engine.time().unscaledTime, engine.Service<engine::RenderSystem>().backend())) return 1;
        window.Present();
        if (options.benchStartup) return FinishStartupBench(engine, gles);
        if (pace && pace->Presented()) break;
    }
    if (open) engine.SendApplicationQuit();
    return 0;
}

}  // namespace

int RunWindowed(const Options& options) {
    std::string error;
    std::optional<std::vector<ScriptEvent>> script = ReadInputFile(options.inputFile, error);
    if (!script) {
        std::cerr << "lanedash: " << error << "\n";
        return 2;
    }
    engine::Log::SetEcho(engine::LogLevel::Warning);
    // Declared before the progress, so it is let go only after the store has closed.
    const engine::DataFolderLock lock(DataFolder(options));
    if (lock.heldElsewhere()) {
        const AlreadyRunningMessage message(options);
        std::cerr << "lanedash: " << message.fact << " " << message.remedy << "\n";
        // Started from a desktop, nobody reads stderr. The box does not wrap its lines.
        engine::ShowErrorMessage("Lane Dash", message.fact + "\n" + message.remedy);
        return kAlreadyRunningExitCode;
    }
    // Opening the saved progress waits on the disk; it goes on while the display and the GL
    // driver load, the longest wait of a start. Nothing else logs until it is taken.
    std::future<std::unique_ptr<engine::PreferencesStore>> progress =
        std::async(std::launch::async, [&options] { return OpenProgress(options); });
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
        engine::Engine engine;  // after the window: its GL objects go while the context lives
        ApplicationQuit quit;
        AddGameSystems(engine, *store, quit, options);
        auto backend = std::make_unique<engine::GlesRenderBackend>(ShaderCacheFolder(options));
        engine::GlesRenderBackend& gles = *backend;
        auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        render.AddOverlay(engine.Service<engine::UiSystem>());
        if (options.benchRenderFrames > 0) return RunRenderBench(engine, *window, gles, options.benchRenderFrames);
        return Play(engine, *window, gles, options, std::move(*script));
    } catch (const std::exception& e) {
        std::cerr << "lanedash: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
