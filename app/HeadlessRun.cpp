#include "app/HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/InputScript.h"
#include "app/Report.h"
#include "app/ScriptPlayer.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesStore.h"

namespace app {
namespace {

void ApplyPresets(engine::PreferencesStore& store, const std::vector<PresetPreference>& presets) {
    for (const PresetPreference& p : presets) {
        switch (p.type) {
            case PresetPreference::Type::Int: store.SetInt(p.key, std::stoi(p.value)); break;
            case PresetPreference::Type::Float: store.SetFloat(p.key, std::stof(p.value)); break;
            case PresetPreference::Type::String: store.SetString(p.key, p.value); break;
        }
    }
}

}  // namespace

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
    const auto folder = options.dataDir.empty() ? engine::DefaultDataFolder("lanedash")
                                                : std::filesystem::path(options.dataDir);
    std::uint64_t frames = 0;
    nlohmann::json report;
    {
        std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::OpenFolder(folder);
        ApplyPresets(*store, options.presets);

        engine::Engine engine;
        engine.random().Seed(options.seed);
        engine.Provide(*store);
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        engine.AddSystem(std::make_unique<engine::AudioSystem>());
        content::RegisterScenes(engine);

        {
            engine::GameObject& driver = engine.CreateObject("ScriptPlayer");
            engine.DontDestroyOnLoad(driver);
            driver.AddComponent<ScriptPlayer>().events = std::move(script);
        }
        engine.LoadSceneNow("Game");
        if (options.play) content::PlayAtOnce();

        const auto total = static_cast<std::uint64_t>(std::llround(options.seconds / options.dt));
        for (; frames < total; ++frames) engine.RunFrame(options.dt);
        engine.SendApplicationQuit();
        report = BuildReport(engine, frames, log.errors());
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
