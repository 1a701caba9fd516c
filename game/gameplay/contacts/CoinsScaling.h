#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// On a coin: grows when the runner touches it.
class CoinsScaling : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
