#pragma once

#include "engine/core/GameObject.h"

namespace content {

// Two pennants on poles beside the bridge's entrance, `z` into the connection patch, that
// wave once each time their animation plays; returns their holder, which carries the
// animation.
engine::GameObject& BridgeFlags(engine::GameObject& patch, float z, float laneSpacing);

}  // namespace content
