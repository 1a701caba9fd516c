#include "app/GameSetup.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/ads/AdsSetup.h"
#include "content/data/DataTables.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/BestRuns.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/UnsavedPreferencesRetry.h"
#include "engine/platform/WebFetch.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::filesystem::path DataFolder(const Options& options) { return options.dataDir; }

AlreadyRunningMessage::AlreadyRunningMessage(const Options& options)
    : fact("Lane Dash is already running with the progress folder " + DataFolder(options).string() + "."),
      remedy("Close that copy first, or start this one with another --data-dir.") {}

namespace {

// Events go to the data folder and are also kept for the run's report; a replay's only to the report.
void AddAnalytics(engine::Engine& engine, const Options& options) {
    if (options.replaying) {
        engine.Provide<engine::AnalyticsService>(engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>()));
        return;
    }
    auto& file = engine.AddSystem(std::make_unique<engine::AnalyticsFile>(DataFolder(options)));
    auto& recorder = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>(&file));
    engine.Provide<engine::AnalyticsService>(recorder);
}

// The house ads with the data's settings and the command line's over them (checked when
// the options were read).
void AddAds(engine::Engine& engine, const Options& options) {
    engine::HouseAdSettings settings = content::Tables().ads.settings;
    std::string error;
    if (!settings.Apply(options.ads, error)) throw std::invalid_argument("--ads: " + error);
    // A replay holds and closes the ads as the run did, but shows none.
    content::AddHouseAds(engine, settings, options.replaying);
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
    std::unique_ptr<engine::PreferencesStore> store =
        engine::PreferencesStore::OpenFolder(DataFolder(options), BestRuns::Tables());
    const engine::PreferencesStore::Transaction presets(*store);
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
    engine.AddSystem(std::make_unique<engine::UnsavedPreferencesRetry>(store));
    engine.Provide(quit);
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    AddAnalytics(engine, options);
    AddClock(engine, options);
    // Windowed runs replace it with the desktop's opener.
    engine.AddSystem<engine::LinkOpener>(std::make_unique<engine::RecordingLinkOpener>());
    // And the web; a headless run never reaches out, so it is the same everywhere.
    engine.AddSystem<engine::WebFetch>(std::make_unique<engine::NullWebFetch>());
    AddAds(engine, options);
    content::RegisterScenes(engine);
}

void LoadFirstScene(engine::Engine& engine, const Options& options) {
    engine.LoadSceneNow(options.play ? "Game" : "Boot");
    if (options.play) content::PlayAtOnce(engine);
}

}  // namespace app
