#pragma once

#include <string>

namespace engine {

// Tells the person at the screen of a problem in a box of the desktop's own, with or before
// any window of the game, and waits until it is closed. False where none can show (no
// display); the caller has said it on stderr as well.
bool ShowErrorMessage(const std::string& title, const std::string& message);

}  // namespace engine
