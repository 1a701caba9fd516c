#pragma once

#include "engine/core/Engine.h"

namespace content {

// The line that tells the player no video is ready, high over every screen of the game scene.
void BuildVideoNotice(engine::Engine& engine);

}  // namespace content
