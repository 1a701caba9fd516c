#pragma once

#include "engine/core/Ref.h"
#include "game/runner/TimeBody.h"

// Whether the tutorial is playing the runner back after a hit: the player's controls wait
// meanwhile, whatever device they come from.
class RewindWatch {
public:
    bool rewinding();

private:
    engine::Ref<TimeBody> timeBody_;  // found on first use
};
