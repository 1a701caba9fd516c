#pragma once

#include "engine/core/Component.h"

// Effects come from the side of the runner's lane: during a run the sound manager's effect
// source is panned by how far the runner stands from the middle lane, and follows it as it
// slides across. Outside a run (the menus, the game over) effects sound from the middle.
class LaneSoundPan : public engine::Behaviour {
public:
    float outerLanePan = 0.5f;  // at the middle of an outer lane; the runner never goes further

protected:
    void LateUpdate() override;
};
