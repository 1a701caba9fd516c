#pragma once

#include "engine/physics/Collider.h"
#include "game/screens/menus/Character_Selection.h"

// A trigger on the carousel's stage: the model it meets ("Char1" to "Char4") is shown.
class CharacterSelectionTrigger : public engine::Behaviour {
public:
    engine::Ref<Character_Selection> cs;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
