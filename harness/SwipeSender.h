#pragma once

#include "app/RunnerSwipe.h"

class PlayerScript;

namespace app {

// Sends a swipe to the runner and, when the current engine has a keeper of swipes, to it too.
void SendRunnerSwipe(PlayerScript& runner, RunnerSwipe swipe);

}  // namespace app
