#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Turns its object `speed` degrees about its own z axis every physics step.
class RotationScript : public engine::Behaviour {
public:
    bool rotate = true;
    float speed = 1.0f;

protected:
    void FixedUpdate() override;
};

// Moves its object along `direction` at `speed` units a second, in world space.
class SimpleTranslation : public engine::Behaviour {
public:
    glm::vec3 direction{0.0f};
    float speed = 1.0f;

protected:
    void Update() override;
};

// Swings its object to and fro along a line through where it started, out to about
// `distance` each side; with `startFromBeginning` it vanishes at one end and comes back on
// every sixth turn.
class TranslationScript : public engine::Behaviour {
public:
    float speed = 3.0f;
    bool translate = true;
    float angle = 0.0f;  // degrees as set; radians, sign reversed, after set-up
    float distance = 1.0f;
    int direction = -1;
    bool startFromBeginning = false;
    bool randomDirection = true;

    float radius() const { return radius_; }
    int counter() const { return counter_; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ToggleVisibility();

    float radius_ = 0.0f;
    glm::vec2 initialPoint{0.0f};
    int counter_ = 0;
};
