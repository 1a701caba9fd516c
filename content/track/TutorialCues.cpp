#include "content/track/TutorialCues.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {

float Front(const engine::Bounds& hurdle, const RunnerMotion& runner) {
    return hurdle.min().z - runner.bodySize.z * 0.5f;
}

}  // namespace

float LastJumpOver(const engine::Bounds& fence, const RunnerMotion& runner) {
    // The feet must be over the top by the time the body reaches the near face.
    const float top = fence.max().y;
    const float v = runner.jumpSpeed;
    const float g = runner.gravity;
    if (!(g > 0.0f) || v * v <= 2.0f * g * top) throw std::invalid_argument("the runner cannot jump a fence this high");
    const float rising = (v - std::sqrt(v * v - 2.0f * g * top)) / g;
    return Front(fence, runner) - runner.speed * rising;
}

// The roll is read when the body first touches the gate.
float LastRollUnder(const engine::Bounds& gate, const RunnerMotion& runner) { return Front(gate, runner); }

float LastDodge(const engine::Bounds& train, float laneX, const RunnerMotion& runner) {
    if (!(runner.laneChangeSpeed > 0.0f)) throw std::invalid_argument("the runner cannot change lanes");
    const float reach = std::max(train.max().x - laneX, laneX - train.min().x) + runner.bodySize.x * 0.5f;
    return Front(train, runner) - runner.speed * reach / runner.laneChangeSpeed;
}

}  // namespace content
