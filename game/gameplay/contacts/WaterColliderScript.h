#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// Water: hurdles and power-ups in it are switched off, coins are lifted out of it.
class WaterColliderScript : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
