#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The trail of coins laid in the air ahead of the runner while the jetpack flies: one coin
// per frame, switching lanes every tenth coin, cleared shortly after the flight ends.
class UpperCoinsScript : public engine::Behaviour {
public:
    static engine::Ref<UpperCoinsScript> instance;

    // The coins of the current trail (or trails), in the order they were laid.
    std::vector<engine::Ref<engine::GameObject>> UpperCoinList;

    // One trail, as a timed sequence; the power-up manager starts and owns it.
    engine::Coroutine CreateJetpackCoins();
    // Clears the trail half a second from now.
    void ResetCoins();
    void Reset();
    // The x of the next stretch of the trail: a side lane after the middle, else the middle.
    float getCoinXPos(float pos);

protected:
    void Awake() override { instance = this; }
    void Start() override;

private:
    float flytime = 0.0f;  // seconds of this run's jetpack
};
