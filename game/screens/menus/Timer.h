#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The relay through which the HUD restarts a run after the unicorn run absorbed a hit.
// The free-coins members are scene data that no live operation uses.
class Timer : public engine::Behaviour {
public:
    static engine::Ref<Timer> time;      // the registered instance
    static engine::Ref<Timer> instance;  // declared, never set

    engine::Ref<engine::GameObject> videoAdsPopUp;
    bool rewardforCoinCheck = false;

    void StartTimer();
    void RewardedBtnClick() {}
    void RestartWait() {}

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void Awake() override { time = this; }
};
