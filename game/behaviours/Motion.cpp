/*
 * Moves objects by writing their transforms directly. Spin and swing advance by a fixed amount per
 * physics step, while the drift is scaled by frame time. The swing keeps a signed radius about the
 * point captured at start.
 */
#include "game/behaviours/Motion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void RotationScript::FixedUpdate() {
    if (!rotate) return;
    transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(glm::radians(speed), glm::vec3(0, 0, 1)));
}

void SimpleTranslation::Update() {
    transform().SetPosition(transform().position() + direction * speed * engine::Time::deltaTime());
}

void TranslationScript::Start() {
    if (randomDirection && engine::Random::value() < 0.5f) direction = -direction;
    initialPoint = glm::vec2(transform().localPosition());
    angle *= -0.017453292f;
}

void TranslationScript::FixedUpdate() {
    if (!translate) return;
    radius_ += speed * static_cast<float>(direction) / 300.0f;
    // At speed 3 a step is 0.01, so a distance of 1 is reached after about 100 steps and the way
    // across takes about 200.
    if (std::abs(radius_) >= distance) {
        ++counter_;
        if (startFromBeginning) ToggleVisibility();
        direction = -direction;
    }
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({initialPoint.x + radius_ * std::cos(angle), initialPoint.y + radius_ * std::sin(angle), z});
}

void TranslationScript::ToggleVisibility() {
    const engine::Ref<engine::MeshRenderer> look = GetComponent<engine::MeshRenderer>();
    if (!look) return;
    // An object that starts visible is hidden on turn 1, stays hidden through turn 5, returns on
    // turn 6 and is hidden again on turn 7.
    if (look->enabled()) {
        look->SetEnabled(false);
    } else if (counter_ % 6 == 0) {
        look->SetEnabled(true);
    }
}
