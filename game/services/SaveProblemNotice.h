#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Tells the player, once each time it starts, that progress cannot be saved right now: the
// store keeps every change and saves it once it can, so the player need not stop playing.
// One lives across scene loads, over every screen.
class SaveProblemNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> line;  // hidden until it is needed
    float showSeconds = 6.0f;  // in real time, so a pause cannot keep it up

protected:
    void Awake() override;
    void Update() override;

private:
    bool told_ = false;
    float hideAt_ = 0.0f;
};
