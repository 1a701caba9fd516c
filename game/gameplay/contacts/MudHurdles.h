#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// Mud that switches itself off where it overlaps a hurdle or a "DisableCoin" zone. Each time
// it is enabled it makes sure its object is a kinematic body, so that it hears triggers.
class MudHurdles : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
