#pragma once

#include "app/Options.h"

namespace app {

// Runs the game without a window for a fixed time and writes the report; returns the
// process exit code.
int RunHeadless(const Options& options);

}  // namespace app
