#include "content/track/TutorialCues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "content/data/Runner.h"

namespace content {
namespace {

// Where the body's front touches the hurdle's near face.
float Touch(const engine::Bounds& hurdle, const RunnerTuning& runner) {
    return hurdle.min().z - RunnerBody(runner).z * 0.5f;
}

}  // namespace

GestureWindow JumpOver(const engine::Bounds& fence, const RunnerTuning& runner) {
    // The feet must be over the top from when the body's front reaches the near face until
    // its back has left the far face.
    const float top = fence.max().y;
    const float v = runner.jumpSpeed;
    const float g = runner.gravity;
    if (!(g > 0.0f) || !(runner.startSpeed > 0.0f) || v * v <= 2.0f * g * top) {
        throw std::invalid_argument("the runner cannot jump a fence this high");
    }
    const float root = std::sqrt(v * v - 2.0f * g * top);
    const float above = 2.0f * root / g;  // seconds the feet stay over the top
    const float rising = (v - root) / g;
    const float across = (fence.size().z + RunnerBody(runner).z) / runner.startSpeed;
    return {Touch(fence, runner) - runner.startSpeed * rising, std::max(0.0f, above - across)};
}

// The roll is read when the body first touches the gate, and it has to be on then.
GestureWindow RollUnder(const engine::Bounds& gate, const RunnerTuning& runner) {
    return {Touch(gate, runner), runner.rollSeconds};
}

GestureWindow Dodge(const engine::Bounds& train, float laneX, const RunnerTuning& runner) {
    if (!(runner.laneChangeSpeed > 0.0f)) throw std::invalid_argument("the runner cannot change lanes");
    const float reach = std::max(train.max().x - laneX, laneX - train.min().x) + RunnerBody(runner).x * 0.5f;
    return {Touch(train, runner) - runner.startSpeed * reach / runner.laneChangeSpeed,
            std::numeric_limits<float>::infinity()};
}

}  // namespace content
