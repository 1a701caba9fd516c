/*
 * Plays the game against a render backend that draws nothing, stepping it by given or recorded
 * frame times instead of waiting on a clock. The input script and session are prepared first, then
 * the folder lock is taken, then the engine is filled, stepped and asked for its report. Failures
 * of input, session or report file give exit code 2, and a folder held elsewhere gives
 * kAlreadyRunningExitCode.
 */
#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/RunSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "harness/FrameTimes.h"
#include "harness/InputScript.h"
#include "harness/Report.h"
#include "harness/RunRecorder.h"

namespace app {

int RunHeadless(const Options& given) {
    std::string error;
    std::optional<std::vector<ScriptEvent>> script = ReadInputFile(given.inputFile, error);
    Options options = given;
    RunSession session;
    // A script that could not be read skips Prepare, so `error` still holds the reading failure
    // when it is printed.
    if (!script || !session.Prepare(options, error)) {
        std::cerr << "lanedash: " << error << "\n";
        return 2;
    }

    engine::LogCapture log;
    engine::Log::SetEcho(engine::LogLevel::Warning);
    // A replay leaves the data folder alone, so it needs no hold on it.
    const std::optional<engine::DataFolderLock> lock =
        session.replaying() ? std::nullopt : std::optional<engine::DataFolderLock>(std::in_place, DataFolder(options));
    // An empty lock means a replay. The lock is declared outside the block below, so the folder
    // stays held until the store and engine in there are gone.
    if (lock && lock->heldElsewhere()) {
        const AlreadyRunningMessage message(options);
        std::cerr << "lanedash: " << message.fact << " " << message.remedy << "\n";
        return kAlreadyRunningExitCode;
    }
    std::uint64_t frames = 0;
    nlohmann::json report;
    {
        // Declared before the engine, which gets a reference to it, so that it is destroyed after
        // the engine.
        const std::unique_ptr<engine::PreferencesStore> store =
            session.replaying() ? session.ReplayProgress() : OpenProgress(options);
        engine::Engine engine;
        ApplicationQuit quit;
        AddGameSystems(engine, *store, quit, options);
        session.Begin(engine, options, *store);
        // Draws nothing, but decides what is on screen by the same rule as a window.
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));

        const RunRecorder& recorder = session.AddPlayers(engine, options, std::move(*script)).AddComponent<RunRecorder>();
        LoadFirstScene(engine, options);

        // A replay runs as many frames as its record holds, whatever --seconds says. Otherwise the
        // quotient is rounded, so the default 10 seconds at 1/60 give 600 frames even if the
        // division lands a hair below.
        const std::uint64_t total = session.replay() ? session.replay()->record().frames.size()
                                                     : static_cast<std::uint64_t>(std::llround(options.seconds / options.dt));
        FrameTimes times;
        times.Reserve(total);
        // A quit request ends the loop after the frame that made it, so `frames` counts the frames
        // really run.
        for (; frames < total && !quit.requested; ++frames) {
            const double dt = session.NextFrame(engine, options.dt);
            const auto start = FrameTimes::Clock::now();
            engine.RunFrame(dt);
            times.Add(start, FrameTimes::Clock::now());
        }
        if (!session.Finish(engine, options, error)) {
            std::cerr << "lanedash: " << error << "\n";
            return 2;
        }
        engine.SendApplicationQuit();
        // Built inside the block because the recorder and engine end with it; `report` itself
        // outlives them.
        report = BuildReport(engine, recorder, frames, log.errors());
        report["frame_ms"] = {{"median", times.median()}, {"p99", times.p99()}};
        report["replay"] = session.Report(engine, options);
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
