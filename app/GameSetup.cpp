#include "app/GameSetup.h"

#include <filesystem>
#include <string>

#include "content/scenes/Scenes.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::unique_ptr<engine::PreferencesStore> OpenProgress(const Options& options) {
    const auto folder = options.dataDir.empty() ? engine::DefaultDataFolder("lanedash")
                                                : std::filesystem::path(options.dataDir);
    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::OpenFolder(folder);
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
    content::RegisterScenes(engine);
}

}  // namespace app
