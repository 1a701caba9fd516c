#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"

// How the runner's body answers its moves, over whatever clip plays: it leans and turns into
// a lane change, and dips (squashed for a moment about its feet) when it lands from the air.
// Only the model's root is turned and scaled, which no clip drives, so the clips and the
// collision capsule stay as they are. Outside a run the model stands as built.
class RunnerPosture : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> controller;

    static constexpr float kLeanDegrees = 14.0f;  // at full sideways speed
    static constexpr float kTurnDegrees = 10.0f;
    static constexpr float kDipSeconds = 0.22f;
    static constexpr float kDip = 0.14f;          // share of the height given up at the deepest
    static constexpr float kAirSeconds = 0.15f;   // in the air at least this long to dip on landing

protected:
    void LateUpdate() override;

private:
    void Rest();

    float lastX_ = 0.0f;
    bool tracking_ = false;
    float lean_ = 0.0f;  // -1..1, positive to the left
    float airborne_ = 0.0f;
    float dipLeft_ = 0.0f;
};
