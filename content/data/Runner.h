#pragma once

#include <glm/glm.hpp>

#include "content/data/DataField.h"
#include "game/runner/RunnerTuning.h"

namespace content {

// Checks and reads content/data/runner.json; a mistake comes out as a DataError that says
// where it is and what is wrong.
RunnerTuning ReadRunnerTuning(const DataField& table);

// The box the runner meets everything on the track with: its controller's capsule, squared.
inline glm::vec3 RunnerBody(const RunnerTuning& runner) {
    return {2.0f * runner.controllerRadius, runner.controllerHeight, 2.0f * runner.controllerRadius};
}

}  // namespace content
