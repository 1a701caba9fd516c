#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"

// A soft dark patch under the runner's feet, so the runner reads against a light track even
// tucked low in a roll. It shows only while the runner stands on something: in the air there
// is no ground under the feet to darken.
class GroundShadow : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::MeshRenderer> patch;

protected:
    void LateUpdate() override;
};
