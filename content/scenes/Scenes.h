#pragma once

#include "engine/core/Engine.h"

namespace content {

// Registers every scene of the game ("Game") and the execution order of the classes
// whose starts depend on each other.
void RegisterScenes(engine::Engine& engine);

void BuildGameScene(engine::Engine& engine);

// Call right after the game scene is built: the run's screen comes first and the run is
// played at once, until the countdown that normally starts it exists.
void PlayAtOnce();

}  // namespace content
