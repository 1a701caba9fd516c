#pragma once

#include "content/track/SceneryPlan.h"

namespace content {

// Set pieces never stand in the way: what lies over the track starts this high, above the
// camera even when the runner stands on a train, so it can hide nothing on the lanes; all
// else keeps beside the track.
constexpr float kOverTrackClearance = 13.0f;
constexpr float kBesideTrack = 0.5f;  // from the track's edge

}  // namespace content
