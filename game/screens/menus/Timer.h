#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The relay through which the HUD restarts a run after the unicorn run absorbed a hit, and
// the daily panel's countdown to the next local midnight. The free-coins members are scene
// data that no live operation uses.
class Timer : public engine::Behaviour {
public:
    static engine::Ref<Timer> time;      // the registered instance
    static engine::Ref<Timer> instance;  // declared, never set

    engine::Ref<engine::GameObject> videoAdsPopUp;
    bool rewardforCoinCheck = false;

    engine::Ref<engine::Text> timerText;  // the countdown, "H : MM : SS"

    void StartTimer();
    void RewardedBtnClick() {}
    void RestartWait() {}

    // The time left until local midnight, as the countdown shows it.
    static std::string TimeLeftText(int secondsLeft);

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    // The scene's relay comes first; a countdown built later does not replace it.
    void Awake() override {
        if (!time) time = this;
    }
    void OnEnable() override;

private:
    // In real time, so the countdown on the pause panel goes on while the run is frozen.
    engine::Coroutine Countdown();
    void UpdateTimer();

    int hours = 0;
    int mints = 0;
    int seconds = 0;
};
