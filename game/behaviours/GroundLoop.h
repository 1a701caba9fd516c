#pragma once

#include "engine/core/Component.h"

// Moves its object ahead by `stride` along z once the main camera has left it `behind`
// units back, so a few ground pieces make an endless floor.
class GroundLoop : public engine::Behaviour {
public:
    float stride = 0.0f;
    float length = 0.0f;  // of this piece along z, centred on the object
    float behind = 20.0f;

protected:
    void LateUpdate() override;
};
