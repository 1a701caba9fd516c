#pragma once

#include "engine/core/GameObject.h"

// Scene objects a screen or a template may leave unset are switched only when they are there.
inline void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
