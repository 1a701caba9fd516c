#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Removes its patch when the runner enters it.
class DisablePatch : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
