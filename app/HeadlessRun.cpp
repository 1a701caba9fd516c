#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/FrameTimes.h"
#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/Report.h"
#include "app/RunRecorder.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace app {

int RunHeadless(const Options& options) {
    std::vector<ScriptEvent> script;
    if (!options.inputFile.empty()) {
        std::ifstream in(options.inputFile);
        if (!in) {
            std::cerr << "lanedash: cannot read the input file " << options.inputFile << "\n";
            return 2;
        }
        std::string error;
        auto parsed = ParseInputScript(in, error);
        if (!parsed) {
            std::cerr << "lanedash: " << options.inputFile << ": " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }

    engine::LogCapture log;
    engine::Log::SetEcho(engine::LogLevel::Warning);
    std::uint64_t frames = 0;
    nlohmann::json report;
    {
        const std::unique_ptr<engine::PreferencesStore> store = OpenProgress(options);
        engine::Engine engine;
        ApplicationQuit quit;
        AddGameSystems(engine, *store, quit, options);
        // Draws nothing, but decides what is on screen by the same rule as a window.
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));

        engine::GameObject& driver = engine.CreateObject("ScriptPlayer");
        engine.DontDestroyOnLoad(driver);
        driver.AddComponent<ScriptPlayer>().events = std::move(script);
        const RunRecorder& recorder = driver.AddComponent<RunRecorder>();
        if (options.autopilot) AddAutopilot(engine).idle = options.autopilotIdle;
        engine.LoadSceneNow("Game");
        if (options.play) content::PlayAtOnce(engine);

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
