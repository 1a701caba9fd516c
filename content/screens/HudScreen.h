#pragma once

#include "engine/core/Template.h"

namespace content {

// The run's screen: score and coins at the top, the pause button and its panel, the
// countdown, the power bars at the side with their banners, the unicorn bar and charge
// badge, the tutorial pictures and gesture hints, and the loading overlay with the
// double-coins offer. It carries the run's HudController, GamePlayGUI and TutorialManager.
engine::Template HudScreen();

}  // namespace content
