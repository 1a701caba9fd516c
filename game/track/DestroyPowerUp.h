#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Removes its power-up once the camera has passed it.
class DestroyPowerUp : public engine::Behaviour {
protected:
    void Start() override;

private:
    void CheckForCameraPosition();
};
