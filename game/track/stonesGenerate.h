#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Stone decorations at the ends of a cindervale or wrenmoor run.
class stonesGenerate : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startingStones;
    engine::Ref<engine::GameObject> endStones;

protected:
    void Start() override;
};
