#pragma once

#include "engine/core/Component.h"

// The flags of the run's timed powers, read by the runner, the camera and the contact rules.
// Switching the powers on and off with their timers and bars is built on these flags.
class PlayerPowerManager : public engine::Behaviour {
public:
    static engine::Ref<PlayerPowerManager> instance;

    bool isMagnetEnabled = false;
    bool isJetpackEnabled = false;
    bool isDoubleCoinsEnabled = false;
    bool isAlphabetEnable = false;
    bool isUnicornRunPower = false;
    bool isJetPackJustTurnedOff = false;
    bool isDoubleScoreEnabled = false;

protected:
    void Awake() override { instance = this; }
};
