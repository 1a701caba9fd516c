#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace content {

// How the runner moves, as far as the tutorial's cues depend on it.
struct RunnerMotion {
    float speed = 0.0f;            // forward, units per second of game time
    float jumpSpeed = 0.0f;        // upward at take-off
    float gravity = 0.0f;
    float laneChangeSpeed = 0.0f;  // sideways
    glm::vec3 bodySize{0.0f};      // the box the runner meets hurdles with, centred on its z
};

// The runner's z at the last moment a gesture still gets it past a hurdle, from the box of
// the hurdle's trigger (for a train, its car and side triggers in the lane left) and from
// how far the runner gets in the time the gesture takes to clear it.
float LastJumpOver(const engine::Bounds& fence, const RunnerMotion& runner);
float LastRollUnder(const engine::Bounds& gate, const RunnerMotion& runner);
float LastDodge(const engine::Bounds& train, float laneX, const RunnerMotion& runner);

}  // namespace content
