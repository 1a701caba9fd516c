#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// The run's camera: it keeps its distance behind the runner, eases sideways after lane
// changes and barely follows jumps, so the track stays steady on screen. It settles back
// to the ground at a capped speed after a landing or a jetpack flight.
class CameraFollowScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float horizontalSpeed = 2.0f;
    float baseHeight = 0.0f;
    engine::Ref<engine::Transform> lerpHeight;
    engine::Ref<engine::Transform> lerpBase;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float distance = 0.0f;
    float height = 0.0f;
    float currentHeight = 0.0f;
    float currentXPos = 0.0f;
    float currentBaseHeight = 0.0f;
};
