#include "app/GameSetup.h"

#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

std::filesystem::path DataFolder(const Options& options) {
    return options.dataDir.empty() ? engine::DefaultDataFolder("lanedash") : std::filesystem::path(options.dataDir);
}

// Events go to the data folder and are also kept for the run's report.
void AddAnalytics(engine::Engine& engine, const Options& options) {
    auto& file = engine.AddSystem(std::make_unique<engine::AnalyticsFile>(DataFolder(options)));
    auto& recorder = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>(&file));
    engine.Provide<engine::AnalyticsService>(recorder);
}

// A set clock runs on with the engine's real time, so a headless run sees the same day every time.
void AddClock(engine::Engine& engine, const Options& options) {
    if (options.clock) {
        engine.AddSystem<engine::Clock>(
            std::make_unique<engine::SetClock>(*options.clock, [&engine] { return engine.time().unscaledTime; }));
    } else {
        engine.AddSystem<engine::Clock>(std::make_unique<engine::SystemClock>());
    }
}

}  // namespace

std::unique_ptr<engine::PreferencesStore> OpenProgress(const Options& options) {
    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::OpenFolder(DataFolder(options));
    for (const PresetPreference& p : options.presets) {
        switch (p.type) {
            case PresetPreference::Type::Int: store->SetInt(p.key, std::stoi(p.value)); break;
            case PresetPreference::Type::Float: store->SetFloat(p.key, std::stof(p.value)); break;
            case PresetPreference::Type::String: store->SetString(p.key, p.value); break;
        }
    }
    return store;
}

void AddGameSystems(engine::Engine& engine, engine::PreferencesStore& store, ApplicationQuit& quit,
                    const Options& options) {
    engine.random().Seed(options.seed);
    PlayerCollisionDetector::hurdlesIgnored = options.god;
    engine.Provide(store);
    engine.Provide(quit);
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    AddAnalytics(engine, options);
    // Windowed runs replace it with the desktop's opener.
    AddClock(engine, options);
    engine.Provide<engine::LinkOpener>(engine.AddSystem(std::make_unique<engine::RecordingLinkOpener>()));
    content::RegisterScenes(engine);
}

}  // namespace app
