#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// On a connection patch: power-ups and letters that land on it are switched off.
class DisablePowerUpsOnConnectionPatch : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
