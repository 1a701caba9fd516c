/*
 * Turns the change in x into a smoothed lean, and time off the ground into a landing dip, then
 * writes both to the model's root. tracking_ marks a pose in use, so leaving play calls Rest once.
 */
#include "game/runner/RunnerPosture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/Game.h"
#include "game/runner/PlayerScript.h"

namespace {

constexpr float kLeanRate = 12.0f;  // per second: how quickly the lean follows the sideways speed

engine::Transform* Model() {
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    return runner && runner->playerFBX ? &runner->playerFBX->transform() : nullptr;
}

}  // namespace

void RunnerPosture::Rest() {
    if (engine::Transform* model = Model()) {
        model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        model->SetLocalScale(glm::vec3(1.0f));
    }
    tracking_ = false;
    lean_ = 0.0f;
    airborne_ = 0.0f;
    dipLeft_ = 0.0f;
}

void RunnerPosture::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* model = Model();
    if (Game::gameState != Game::GameState::Playing || !model || !controller) {
        if (tracking_) Rest();
        return;
    }
    const float x = transform().position().x;
    // Starting from the present x keeps the first frame from reading a false sideways speed.
    if (!tracking_) {
        tracking_ = true;
        lastX_ = x;
    }
    if (!(dt > 0.0f) || !std::isfinite(x)) return;

    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    const float sideways = runner && runner->tuning.laneChangeSpeed > 0.0f ? runner->tuning.laneChangeSpeed : 1.0f;
    // At a lane speed of 10, moving 0.1 right in 0.02 s is half speed, so the target is -0.5.
    const float target = std::clamp(-(x - lastX_) / dt / sideways, -1.0f, 1.0f);
    lastX_ = x;
    // The cap at 1 keeps a long frame from overshooting the target.
    lean_ += (target - lean_) * std::min(1.0f, dt * kLeanRate);

    if (controller->isGrounded()) {
        // Shorter losses of ground contact cause no dip.
        if (airborne_ >= kAirSeconds) dipLeft_ = kDipSeconds;
        airborne_ = 0.0f;
    } else {
        airborne_ += dt;
    }
    float squash = 0.0f;
    if (dipLeft_ > 0.0f) {
        // Half a sine wave: no squash at the start, kDip halfway, none at the end.
        squash = kDip * std::sin(std::numbers::pi_v<float> * (1.0f - dipLeft_ / kDipSeconds));
        dipLeft_ = std::max(0.0f, dipLeft_ - dt);
    }
    // About z a positive angle tips the head towards -x, the left lane; about y a negative
    // one turns the face that way.
    const glm::vec3 degrees(0.0f, -lean_ * kTurnDegrees, lean_ * kLeanDegrees);
    model->SetLocalRotation(glm::quat(glm::radians(degrees)));
    // At the deepest, the height is 0.86 and the width 1.07.
    model->SetLocalScale({1.0f + 0.5f * squash, 1.0f - squash, 1.0f + 0.5f * squash});
}
