#pragma once

#include "engine/core/Component.h"
#include "game/tutorial/TutorialManager.h"

// A trigger on the tutorial stretch that asks the tutorial manager for one gesture hint
// when the runner enters it.
class TutorialHint : public engine::Behaviour {
public:
    void (TutorialManager::*hint)() = nullptr;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
