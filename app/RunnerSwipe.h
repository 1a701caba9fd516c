#pragma once

namespace app {

// What the app gives the runner without the input system: the built-in players' gestures,
// and a record's commands.
enum class RunnerSwipe { Up = 1, Down, Left, Right };

}  // namespace app
