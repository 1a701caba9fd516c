#pragma once

#include "content/data/DataField.h"

namespace content {

// How far apart the three lanes are, from content/data/runner.json (6 units: a lane change
// at 30 units per second takes 0.2 s).
float ReadLaneSpacing(const DataField& table);

}  // namespace content
