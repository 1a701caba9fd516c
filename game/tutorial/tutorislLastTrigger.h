#pragma once

#include "engine/core/Component.h"

// On the tutorial stretch: keeps the revive point up with the runner.
class tutorislLastTrigger : public engine::Behaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
