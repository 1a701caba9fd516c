#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// On a hurdle: coins, power-ups and letters placed inside it are switched off.
class HurdleForCoins : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
