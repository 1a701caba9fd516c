#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// On a letter: a train it overlaps lifts it up and on a little.
class AlphabetsTouchHurdle : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
