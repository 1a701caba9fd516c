/*
 * Places the camera from the runner's position in the late update. The sideways position and the
 * ground height are eased, the height then passes a speed limit, and the offsets taken in Awake
 * are added on top.
 */
#include "game/runner/CameraFollowScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"

namespace {

constexpr float kMaxBaseSpeed = 50.0f;  // units per second

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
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
    // Capped at 1 so a long frame cannot overshoot: at speed 2, a 0.1 s frame covers 20% of the
    // gap.
    const float ease = std::min(1.0f, horizontalSpeed * dt);
    const glm::vec3 runner = target->position();
    currentXPos = std::lerp(currentXPos, runner.x, ease);
    baseHeight = std::lerp(baseHeight, runner.y, ease);
    const engine::Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    if (PlayerScript::instance->controller->isGrounded() || powers->isJetpackEnabled) baseHeight = runner.y;
    // Straight after a jetpack flight the camera comes down with the falling runner.
    if (powers->isJetPackJustTurnedOff) baseHeight = runner.y;
    // Even when baseHeight has just snapped to the runner, a 0.02 s frame moves the height by at
    // most 1 unit.
    currentBaseHeight = MoveTowards(currentBaseHeight, baseHeight, kMaxBaseSpeed * dt);
    transform().SetPosition({currentXPos, currentBaseHeight + currentHeight, runner.z + distance});
}
