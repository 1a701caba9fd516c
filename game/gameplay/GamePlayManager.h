#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The run's scene references: the riders animated during a unicorn run and the revive point.
class GamePlayManager : public engine::Behaviour {
public:
    static engine::Ref<GamePlayManager> instance;

    std::vector<engine::Ref<engine::GameObject>> unicornGirls;
    std::vector<engine::Ref<engine::GameObject>> peaCockGirls;
    // Where a revive puts the runner; moved on by each connection patch's trigger.
    engine::Ref<engine::GameObject> rePositioning;

    static engine::Ref<GamePlayManager> Instance();

protected:
    void Awake() override { instance = this; }
};
