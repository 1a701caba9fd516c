#pragma once

#include "engine/core/Template.h"

namespace content {

// The missions list over the main menu: one row per mission ("MissionRow0" to
// "MissionRow9") with its goal, its reward and a collect button ("CollectMission0" to
// "CollectMission9") while the reward waits, a tick ("Tick") once collected, a shade while
// the goal is open; "MissionsCloseButton" closes it.
engine::Template MissionsScreen();

}  // namespace content
