#pragma once

namespace app {

// What the app gives the runner without the input system: the built-in players' gestures,
// and a record's commands.
enum class RunnerSwipe { Up = 1, Down, Left, Right };

// Keeps the swipes given to the runner, found as an engine service: a tape recording the run
// is one, so the players that send swipes need not know of tapes.
class SwipeKeeper {
public:
    virtual ~SwipeKeeper() = default;
    virtual void AddSwipe(RunnerSwipe swipe) = 0;
};

}  // namespace app
