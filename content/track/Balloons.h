#pragma once

#include "engine/core/GameObject.h"

namespace content {

// Hot-air balloons in the sky over the menu's scenery: each drifts slowly across and rises
// and sinks a little as it goes.
void AddBalloons(engine::GameObject& scenery);

}  // namespace content
