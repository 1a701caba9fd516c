#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlatformManager;

// The trigger in a connection patch that starts the next theme run, once.
class DisablePreviousPatches : public engine::Behaviour {
public:
    engine::Ref<PlatformManager> PfM;
    bool oneTime = true;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
