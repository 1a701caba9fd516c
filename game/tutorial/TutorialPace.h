#pragma once

#include "engine/core/Component.h"

// The tutorial's pace: set through the runner's rewind, which holds a slowed replay of a
// missed row to its end before it takes the new pace.
void SetTutorialPace(float scale);

// A trigger on the tutorial stretch from which the game runs at its own pace: slower from a
// gesture's cue until the hurdle is behind the runner, then back to the pace of the stretch.
class TutorialPace : public engine::Behaviour {
public:
    float pace = 1.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
