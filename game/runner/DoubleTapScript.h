#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"

// Two quick taps of the first finger start the unicorn run. The decision waits a moment
// after a short touch ends, so the second tap's count can arrive.
class DoubleTapScript : public engine::Behaviour {
public:
    float touchDuration = 0.0f;
    engine::Touch touch;  // the first finger, as last seen

protected:
    void Update() override;

private:
    engine::Coroutine DoubleTap();
};
