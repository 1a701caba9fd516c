#pragma once

#include "app/Options.h"

namespace app {

// Opens the game's window and plays in real time until it is closed (or, with
// screenshots asked for, until the last is saved); runs the render benchmark instead
// when asked. Returns the process exit code; without a display says so in one line.
int RunWindowed(const Options& options);

}  // namespace app
