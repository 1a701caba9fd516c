#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferencesStore.h"
#include "game/screens/menus/ExitMenuScript.h"
#include "harness/InputScript.h"

namespace engine {
class Engine;
}

namespace app {

// The folder of the saved progress, the analytics events and the shader cache.
std::filesystem::path DataFolder(const Options& options);

// The exit code of a copy that finds another running with its data folder.
constexpr int kAlreadyRunningExitCode = 3;

// What that copy tells the person: the game already runs with the folder, and what to do.
struct AlreadyRunningMessage {
    explicit AlreadyRunningMessage(const Options& options);
    std::string fact;  // names the folder
    std::string remedy;
};

// The saved progress of the folder the options name, with their preset preferences stored.
// The caller holds the folder's lock first, so no other copy writes over it.
std::unique_ptr<engine::PreferencesStore> OpenProgress(const Options& options);

// The game's systems (input, interface, physics, audio without a device), services and
// scenes on a fresh engine. The game asks to quit through `quit`; the caller ends its loop.
void AddGameSystems(engine::Engine& engine, engine::PreferencesStore& store, ApplicationQuit& quit,
                    const Options& options);

// The boot scene, or with --play the game scene with its run started at once.
void LoadFirstScene(engine::Engine& engine, const Options& options);

}  // namespace app
