#pragma once

#include "engine/core/Component.h"
#include "game/runner/RewindWatch.h"

// Desktop controls for a run: arrows or WASD are the four swipes and Space is the double
// tap. A gamepad arrives here as the same keys.
class KeyboardControls : public engine::Behaviour {
protected:
    void Update() override;

private:
    RewindWatch rewind_;
};
