/*
 * Jumps a piece ahead by whole strides, so evenly spaced pieces keep their spacing.
 */
#include "game/behaviours/GroundLoop.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void GroundLoop::LateUpdate() {
    auto camera = engine::Camera::main();
    // With a stride of zero or less the loop below would never end.
    if (!camera || stride <= 0.0f) return;
    const float cameraZ = camera->transform().position().z;
    glm::vec3 p = transform().position();
    if (p.z + length * 0.5f >= cameraZ - behind) return;
    while (p.z + length * 0.5f < cameraZ - behind) p.z += stride;
    transform().SetPosition(p);
}
