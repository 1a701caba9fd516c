#include "game/track/DestroyObstacle.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void DestroyObstacle::OnEnable() {
    // A hurdle made inactive and switched on later keeps one check, not one per enable.
    CancelInvoke(&DestroyObstacle::CheckForCameraPosition);
    InvokeRepeating(&DestroyObstacle::CheckForCameraPosition, 1.0f, 2.2f);
}

void DestroyObstacle::CheckForCameraPosition() {
    auto camera = engine::Camera::main();
    auto hurdle = transform().parent();
    if (!camera || !hurdle) return;
    if (transform().position().z >= camera->transform().position().z) return;
    // Nothing ever brings a passed hurdle back, and the factories make a new one for every
    // request, so it goes for good: kept, they would pile up for the whole run.
    hurdle->gameObject().SetActive(false);
    engine::Destroy(hurdle->gameObject());
}
