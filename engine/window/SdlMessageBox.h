#pragma once

#include <string>

namespace engine {

// Shows a message in a box of its own and waits for the person to close it: for what
// they must read when the game cannot start. Needs no window of the game's; without a
// display it shows nothing and returns at once.
void ShowErrorMessageBox(const std::string& title, const std::string& message);

}  // namespace engine
