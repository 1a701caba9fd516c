/*
 * Passes one swipe on to two receivers, the optional keeper first and then the runner's handler
 * for that direction.
 */
#include "harness/SwipeSender.h"

#include "engine/core/Engine.h"
#include "game/runner/PlayerScript.h"

namespace app {

void SendRunnerSwipe(PlayerScript& runner, RunnerSwipe swipe) {
    // The keeper gets the swipe whatever the runner then makes of it.
    if (SwipeKeeper* keeper = engine::Engine::current().TryService<SwipeKeeper>()) keeper->AddSwipe(swipe);
    switch (swipe) {
        case RunnerSwipe::Up: runner.UpSwiped(); return;
        case RunnerSwipe::Down: runner.DownSwiped(); return;
        case RunnerSwipe::Left: runner.LeftSwiped(); return;
        case RunnerSwipe::Right: runner.RightSwiped(); return;
    }
}

}  // namespace app
