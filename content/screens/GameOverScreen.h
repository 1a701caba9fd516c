#pragma once

#include "engine/core/Template.h"

namespace content {

// The game-over popup over the run's HUD: the save-me card ("SaveMeButton",
// "ReviveVideoButton"), the final panel ("DoubleCoinsButton", "GameOverRestartButton", "GameOverHomeButton"),
// the video offers ("ReviveVideoWatchButton", "DoubleCoinsVideoWatchButton" and their
// "...CloseButton"), the rate-us prompt ("RateUsYesButton", "RateUsNoButton") and the
// loading overlay with its double-coins offer ("LoadingDouble2xButton", "LoadingNoThanksButton").
// Builds the GameOverPannel behaviour (game/screens/run/GameOverPannel.h).
engine::Template GameOverPannelScreen();

// The new-best-score panel over the game-over popup: the selected character beside the best
// score, with a burst of sparks.
engine::Template HighScoreScreen();

}  // namespace content
