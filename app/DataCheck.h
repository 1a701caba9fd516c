#pragma once

#include "app/Options.h"

namespace app {

// The exit code of a start that finds the game's own data damaged.
constexpr int kDamagedDataExitCode = 4;

// Reads every data table before the game opens or writes anything, the saved progress
// included. A bad table is told in one line on stderr and, for a windowed start, in a
// message box as well; false then, and the game must not start.
bool ReadDataTablesAtStart(const Options& options);

}  // namespace app
