#pragma once

#include <memory>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/screens/menus/ExitMenuScript.h"

namespace app {

// The saved progress of the folder the options name, with their preset preferences stored.
std::unique_ptr<engine::PreferencesStore> OpenProgress(const Options& options);

// The game's systems (input, interface, physics, audio without a device), services and
// scenes on a fresh engine. The game asks to quit through `quit`; the caller ends its loop.
void AddGameSystems(engine::Engine& engine, engine::PreferencesStore& store, ApplicationQuit& quit,
                    const Options& options);

}  // namespace app
