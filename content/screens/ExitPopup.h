#pragma once

#include "engine/core/Template.h"

namespace content {

// The popup over the main menu asking whether to leave the game: "ExitYesButton" quits,
// "ExitNoButton" plays the closing clip and brings the main menu back a second later.
engine::Template ExitPopupScreen();

}  // namespace content
