/*
 * Moves scenery by setting its local transform anew each frame from the pose that Start stored, so
 * Start has to run before Update. Sway and Drift work from the clock alone, while Spin adds up an
 * angle.
 */
#include "content/track/SceneryMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {

void Spin::Start() { rest_ = transform().localRotation(); }

void Spin::Update() {
    // Dropping full turns keeps the angle small, so it stays precise however long the game runs.
    degrees_ = std::fmod(degrees_ + degreesPerSecond * engine::Time::deltaTime(), 360.0f);
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(degrees_), glm::normalize(axis)));
}

void Sway::Start() { rest_ = transform().localRotation(); }

void Sway::Update() {
    // The floor of 0.05 keeps a period of zero from dividing by zero.
    const float turn = 2.0f * std::numbers::pi_v<float> * (engine::Time::time() / std::max(period, 0.05f) + phase);
    const float degrees = amplitudeDegrees * std::sin(turn);
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

float Drift::ProgressAt(float seconds) const {
    const float t = (seconds - began_) / std::max(period, 0.05f) + phase;
    // Keeps the fraction only, so 2.25 gives 0.25 and -0.25 gives 0.75.
    return t - std::floor(t);
}

void Drift::Start() {
    start_ = transform().localPosition();
    size_ = transform().localScale();
    began_ = engine::Time::time();
}

void Drift::Update() {
    const float t = ProgressAt(engine::Time::time());
    transform().SetLocalPosition(start_ + travel * t);
    transform().SetLocalScale(size_ * (1.0f + (growTo - 1.0f) * t));
}

}  // namespace content
