#include "game/runner/CameraFollowScript.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"

namespace {

constexpr float kMaxBaseSpeed = 50.0f;  // units per second

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

// A solid, or a trigger that is a hurdle: the track's lesson and switch gates are tall
// triggers the camera flies through unseen.
bool Blocks(const engine::Collider& collider) {
    return !collider.isTrigger() ? !dynamic_cast<const engine::CharacterController*>(&collider)
                                 : IsHurdleTag(collider.tag());
}

}  // namespace

void CameraFollowScript::Awake() {
    height = transform().position().y;
    distance = transform().position().z - target->position().z;
    currentHeight = height;
}

void CameraFollowScript::LateUpdate() {
    if (GameManager::Instance()->currentState != GameManager::GameState::HUDController || !target) return;
    const float dt = engine::Time::deltaTime();
    const float ease = std::min(1.0f, horizontalSpeed * dt);
    const glm::vec3 runner = target->position();
    currentXPos = std::lerp(currentXPos, runner.x, ease);
    baseHeight = std::lerp(baseHeight, runner.y, ease);
    const engine::Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    if (PlayerScript::instance->controller->isGrounded() || powers->isJetpackEnabled) baseHeight = runner.y;
    // Straight after a jetpack flight the camera comes down with the falling runner.
    if (powers->isJetPackJustTurnedOff) baseHeight = runner.y;
    currentBaseHeight = MoveTowards(currentBaseHeight, baseHeight, kMaxBaseSpeed * dt);
    const float z = runner.z + distance;
    float y = KeptInFrame(currentBaseHeight + currentHeight, runner, z);
    y = AboveHurdles({currentXPos, y, z});
    // The easing goes on from where the camera is, so it never jumps back.
    currentBaseHeight = y - currentHeight;
    transform().SetPosition({currentXPos, y, z});
}

// The camera turns about x only, so a point's height on screen depends on its height and
// distance alone: the lowest and highest camera heights that keep the feet and the head
// inside the lines follow from the pitch and the field of view.
float CameraFollowScript::KeptInFrame(float cameraY, const glm::vec3& runner, float cameraZ) const {
    const engine::Ref<engine::Camera> camera = GetComponent<engine::Camera>();
    const float ahead = runner.z - cameraZ;
    if (!camera || ahead <= camera->nearClipPlane) return cameraY;
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));  // down is positive
    const float halfView = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float feet = std::clamp(lowestFeetOnScreen, 0.0f, 1.0f);
    const float head = std::clamp(highestHeadOnScreen, feet, 1.0f);
    const float highest = runner.y + ahead * std::tan(pitch + std::atan((1.0f - 2.0f * feet) * halfView));
    const float lowest = runner.y + runnerHeight + ahead * std::tan(pitch - std::atan((2.0f * head - 1.0f) * halfView));
    // A runner too tall for the lines keeps its feet in view.
    return std::min(std::max(cameraY, lowest), highest);
}

float CameraFollowScript::AboveHurdles(const glm::vec3& camera) const {
    engine::PhysicsWorld* world = gameObject().engine().TryService<engine::PhysicsWorld>();
    if (!world) return camera.y;
    std::vector<engine::Collider*> near;
    world->OverlapBox(engine::Bounds(camera, glm::vec3(2.0f * hurdleClearance)), near, true);
    float y = camera.y;
    for (const engine::Collider* collider : near) {
        if (Blocks(*collider)) y = std::max(y, collider->bounds().max().y + hurdleClearance);
    }
    return y;
}
