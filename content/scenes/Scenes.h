#pragma once

#include "engine/core/Engine.h"

namespace content {

// Registers every scene of the game ("Game") and the execution order of the classes
// whose starts depend on each other.
void RegisterScenes(engine::Engine& engine);

void BuildGameScene(engine::Engine& engine);

}  // namespace content
