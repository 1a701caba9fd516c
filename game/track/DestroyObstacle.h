#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Removes its hurdle once the camera has passed it.
class DestroyObstacle : public engine::Behaviour {
protected:
    void OnEnable() override;

private:
    void CheckForCameraPosition();
};
