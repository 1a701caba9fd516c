#pragma once

#include "engine/core/Component.h"

// Gives its renderer's shared material the track's bend, so the object curves away with the
// track; every object sharing the material gets it too.
class SetShaderOffsets : public engine::Behaviour {
protected:
    void Start() override;
};
