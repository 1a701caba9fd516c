#pragma once

#include "engine/core/Component.h"

namespace content {

// Eases the sky, the fog and the light towards those of the theme being run, so the far
// track always melts into the sky and a new theme comes in over a couple of seconds.
class ThemeSky : public engine::Behaviour {
public:
    float secondsToChange = 2.0f;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace content
