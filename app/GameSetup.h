#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "app/InputScript.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/screens/menus/ExitMenuScript.h"

namespace app {

// The folder of the saved progress, the analytics events and the shader cache.
std::filesystem::path DataFolder(const Options& options);

// The saved progress of the folder the options name, with their preset preferences stored.
std::unique_ptr<engine::PreferencesStore> OpenProgress(const Options& options);

// The game's systems (input, interface, physics, audio without a device), services and
// scenes on a fresh engine. The game asks to quit through `quit`; the caller ends its loop.
void AddGameSystems(engine::Engine& engine, engine::PreferencesStore& store, ApplicationQuit& quit,
                    const Options& options);

// The object, kept across loads, that plays the scripted input; further run-long
// helpers may sit on it.
engine::GameObject& AddScriptPlayer(engine::Engine& engine, std::vector<ScriptEvent> script);

// The boot scene, or with --play the game scene with its run started at once.
void LoadFirstScene(engine::Engine& engine, const Options& options);

}  // namespace app
