#pragma once

#include "engine/core/GameObject.h"

namespace content {

// A stretch of snowy track: the running surface with stripes between the three lanes,
// snowbanks and pines at the sides. Its centre is the object's position.
void BuildGroundPiece(engine::GameObject& root, float length, float laneSpacing);

}  // namespace content
