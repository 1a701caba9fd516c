#pragma once

#include "engine/core/Component.h"

// Counters and flags that must outlive the reload of the game scene after every run.
// The first copy lives for the whole program; copies in later scenes remove themselves.
class ScriptDontDestory : public engine::Behaviour {
public:
    bool checkFromGameOver = false;
    int rateUsCounter = 0;
    int firstcoinsSave = 100;
    bool missionCompleteCheck = false;
    bool isDailyTaskComplete = false;
    int RestartCount = 0;
    int count = 0;

    static engine::Ref<ScriptDontDestory> Instance();

protected:
    void Awake() override;

private:
    static engine::Ref<ScriptDontDestory> instance;
};
