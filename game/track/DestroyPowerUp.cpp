/*
 * Compares its z with the camera's once a second. When the camera is ahead, it clears the
 * generator's isPowerOnScreen flag and destroys the parent object, which is the whole pickup.
 */
#include "game/track/DestroyPowerUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/track/PowerUpGenerator.h"

void DestroyPowerUp::Start() { InvokeRepeating(&DestroyPowerUp::CheckForCameraPosition, 1.0f, 1.0f); }

void DestroyPowerUp::CheckForCameraPosition() {
    auto camera = engine::Camera::main();
    if (!camera || transform().position().z >= camera->transform().position().z) return;
    // The flag is cleared even if there is no parent to destroy.
    if (PowerUpGenerator::instance) PowerUpGenerator::instance->isPowerOnScreen = false;
    if (auto pickup = transform().parent()) engine::Destroy(pickup->gameObject());
}
