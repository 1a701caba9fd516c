#pragma once

#include "engine/core/GameObject.h"

namespace content {

// The settings popup over the main menu, hidden until the side menu's "SettingsButton"
// opens it: "MusicSlider" and "EffectsSlider" (0 to 1), "ReducedMotionButton",
// "ColourBlindButton", the keyboard and gamepad controls, and "SettingsCloseButton".
engine::GameObject& BuildSettingsPanel(engine::GameObject& root);

}  // namespace content
