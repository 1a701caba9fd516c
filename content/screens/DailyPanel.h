#pragma once

#include "engine/core/Template.h"

namespace content {

// The daily challenge screen: today's word with its found letters, the seven days of the
// reward cycle with a tick on each day done, the reward with its button (locked until the
// word is complete), and the countdown to the next word once it is.
// Builds the DailyMissionPanelScript behaviour (game/challenge/DailyMissionPanelScript.h).
engine::Template DailyChallengePanel();

}  // namespace content
