#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/FrameTimes.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/Report.h"
#include "app/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace app {

int RunHeadless(const Options& options) {
    std::string error;
    std::optional<std::vector<ScriptEvent>> script = ReadInputFile(options.inputFile, error);
    if (!script) {
        std::cerr << "lanedash: " << error << "\n";
        return 2;
    }

    engine::LogCapture log;
    engine::Log::SetEcho(engine::LogLevel::Warning);
    const engine::DataFolderLock lock(DataFolder(options));
    if (lock.heldElsewhere()) {
        const AlreadyRunningMessage message(options);
        std::cerr << "lanedash: " << message.fact << " " << message.remedy << "\n";
        return kAlreadyRunningExitCode;
    }
    std::uint64_t frames = 0;
    nlohmann::json report;
    {
        const std::unique_ptr<engine::PreferencesStore> store = OpenProgress(options);
        engine::Engine engine;
        ApplicationQuit quit;
        AddGameSystems(engine, *store, quit, options);
        // Draws nothing, but decides what is on screen by the same rule as a window.
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));

        const RunRecorder& recorder = AddScriptPlayer(engine, std::move(*script)).AddComponent<RunRecorder>();
        if (options.autopilot) AddAutopilot(engine, options);
        LoadFirstScene(engine, options);

        const auto total = static_cast<std::uint64_t>(std::llround(options.seconds / options.dt));
        FrameTimes times;
        times.Reserve(total);
        for (; frames < total && !quit.requested; ++frames) {
            const auto start = FrameTimes::Clock::now();
            engine.RunFrame(options.dt);
            times.Add(start, FrameTimes::Clock::now());
        }
        engine.SendApplicationQuit();
        report = BuildReport(engine, recorder, frames, log.errors());
        report["frame_ms"] = {{"median", times.median()}, {"p99", times.p99()}};
    }

    if (!options.reportFile.empty()) {
        std::ofstream out(options.reportFile);
        out << report.dump(2) << "\n";
        if (!out) {
            std::cerr << "lanedash: cannot write the report " << options.reportFile << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace app
