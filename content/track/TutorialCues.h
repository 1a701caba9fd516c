#pragma once

#include "engine/physics/Bounds.h"
#include "game/runner/RunnerTuning.h"

namespace content {

// When a gesture gets the runner past a tutorial hurdle, from the box of the hurdle's
// trigger (for a train, its car and side triggers in the lane left) and from how the
// runner moves. Distances are the runner's z when the gesture is made.
struct GestureWindow {
    float last = 0.0f;     // the last moment it still gets by
    float seconds = 0.0f;  // of game time before that in which it also does (any time: infinity)
};

GestureWindow JumpOver(const engine::Bounds& fence, const RunnerTuning& runner);
GestureWindow RollUnder(const engine::Bounds& gate, const RunnerTuning& runner);
GestureWindow Dodge(const engine::Bounds& train, float laneX, const RunnerTuning& runner);

}  // namespace content
