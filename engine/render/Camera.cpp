#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Ref<Camera> Camera::main() {
    for (const auto& object : Engine::current().FindGameObjectsWithTag("MainCamera")) {
        for (const auto& camera : object->GetComponents<Camera>()) {
            if (camera->enabled()) return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
