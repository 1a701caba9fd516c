#include "content/data/Runner.h"

namespace content {

RunnerTuning ReadRunnerTuning(const DataField& table) {
    RunnerTuning tuning;
    // Closer, the 4.5-wide train cars of neighbouring lanes touch; further, a lane change at
    // 30 units a second takes a third of a second or more.
    tuning.laneSpacing = table["laneSpacing"].Float(5.0f, 10.0f);
    tuning.startSpeed = table["startSpeed"].Float(1.0f, 200.0f);
    tuning.topSpeed = table["topSpeed"].Float(tuning.startSpeed, 200.0f);
    tuning.speedGainPerSecond = table["speedGainPerSecond"].Float(0.0f, 10.0f);
    tuning.laneChangeSpeed = table["laneChangeSpeed"].Float(1.0f, 200.0f);
    tuning.jumpSpeed = table["jumpSpeed"].Float(1.0f, 200.0f);
    tuning.highJumpSpeed = table["highJumpSpeed"].Float(1.0f, 200.0f);
    tuning.highJumper = table["highJumper"].Int(0, 100);
    tuning.gravity = table["gravity"].Float(1.0f, 1000.0f);
    // Weaker than the plain fall, a roll in the air would float.
    tuning.airRollGravity = table["airRollGravity"].Float(tuning.gravity, 10000.0f);
    tuning.airRollDropSpeed = table["airRollDropSpeed"].Float(0.0f, 1000.0f);
    tuning.maxFallSpeed = table["maxFallSpeed"].Float(1.0f, 1000.0f);
    tuning.rollSeconds = table["rollSeconds"].Float(0.1f, 5.0f);
    tuning.laneChangeRunClipDelay = table["laneChangeRunClipDelay"].Float(0.0f, 5.0f);
    tuning.jetpackHeight = table["jetpackHeight"].Float(1.0f, 100.0f);
    tuning.jetpackSpeedBoost = table["jetpackSpeedBoost"].Float(1.0f, 5.0f);
    tuning.controllerRadius = table["controllerRadius"].Float(0.1f, 0.5f * tuning.laneSpacing);
    tuning.controllerHeight = table["controllerHeight"].Float(2.0f * tuning.controllerRadius, 10.0f);
    tuning.swipeThresholdPt = table["swipeThresholdPt"].Float(1.0f, 500.0f);
    tuning.jumpBufferSeconds = table["jumpBufferSeconds"].Float(0.0f, 1.0f);
    return tuning;
}

}  // namespace content
