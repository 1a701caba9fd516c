#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// Keeps an object level with the runner's lane and distance, at its own height.
class FollowPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

protected:
    void LateUpdate() override;
};
