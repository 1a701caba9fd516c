#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// A pickup that moves itself just past any hurdle it was placed on.
class TouchWithHurdle : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};
