#pragma once

#include "engine/core/Component.h"

// Chooses the clip the runner shows when it returns to running: the unicorn, the
// jetpack's flight or the plain run.
class PlayerAnimationController : public engine::Behaviour {
public:
    static engine::Ref<PlayerAnimationController> instance;

    // Ends a roll and shows the running clip.
    void PlayRunAnimation();
    // Back from the unicorn model to the runner model.
    void OnUnicornRunDisable();

protected:
    void Awake() override { instance = this; }

private:
    void girlsSittingOnUnicornAnim();
};
