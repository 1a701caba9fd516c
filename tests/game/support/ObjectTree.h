#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The first object of that name below root, searched depth first; inactive ones count.
inline engine::Ref<engine::GameObject> FindNamed(const engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == name) return object;
        if (engine::Ref<engine::GameObject> found = FindNamed(object, name)) return found;
    }
    return nullptr;
}
