#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

// Keeps the far backdrop of the theme being run around the main camera, so mountains,
// hills, skyline and sea never leave the horizon however far the runner goes.
class Horizon : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 4> backdrops;  // by Theme

protected:
    void LateUpdate() override;
};

// The four backdrops, with their drifting clouds, circling birds and a far train, under one
// object that carries the Horizon.
void BuildHorizon(engine::Engine& engine);

}  // namespace content
