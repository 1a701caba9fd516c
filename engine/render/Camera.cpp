#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Every living camera in creation order: asked each frame by many behaviours, the main
// camera is found among a handful of cameras rather than among every object.
std::vector<Camera*>& LivingCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { LivingCameras().push_back(this); }

Camera::~Camera() { std::erase(LivingCameras(), this); }

Ref<Camera> Camera::main() {
    const Engine& engine = Engine::current();
    for (Camera* camera : LivingCameras()) {
        if (!camera->isAlive() || !camera->enabled()) continue;
        const GameObject& object = camera->gameObject();
        if (&object.engine() == &engine && object.activeInHierarchy() && object.isAlive() &&
            object.CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace engine
