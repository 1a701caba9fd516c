#pragma once

#include "content/data/DataField.h"
#include "game/runner/RunnerTuning.h"

namespace content {

// Checks and reads content/data/runner.json; a mistake comes out as a DataError that says
// where it is and what is wrong.
RunnerTuning ReadRunnerTuning(const DataField& table);

}  // namespace content
