#pragma once

#include <string_view>

namespace engine {
class Engine;
}


// The back key (Escape, a gamepad's Back) presses the topmost button a finger could press
// that backs out of where the player is: a back, close or decline button, the free-coins
// popup's collect, the resume button of the pause panel, or during a run the pause button. Covered and hidden buttons never
// take it.
namespace BackKey {

bool IsBackButton(std::string_view name);

// Presses that button; false when there is none (or the interface is not running).
bool PressBackButton(engine::Engine& engine);

}  // namespace BackKey
