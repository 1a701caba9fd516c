/*
 * Solves the frame in closed form, split where the fall reaches its limit.
 */
#include "game/runner/GravityStep.h"

#include <algorithm>

VerticalStep StepUnderGravity(float speed, float gravity, float maxFall, float dt) {
    const float start = std::max(speed, -maxFall);
    const float untilLimit = (start + maxFall) / gravity;  // seconds before the fall reaches its limit
    if (untilLimit >= dt) return {start * dt - 0.5f * gravity * dt * dt, start - gravity * dt};
    // Speed 0, gravity 10, maxFall 5, dt 1: -1.25 - 2.5 = -3.75.
    return {start * untilLimit - 0.5f * gravity * untilLimit * untilLimit - maxFall * (dt - untilLimit), -maxFall};
}
