#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace content {

// Scenery that moves on its own, on the game's clock, so a pause stops it too. None of it
// draws from the game's random source or touches the simulation.

// Turns its object about its own `axis` at `degreesPerSecond`: circling birds, a crane's jib.
class Spin : public engine::Behaviour {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 30.0f;

protected:
    void Start() override;
    void Update() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float degrees_ = 0.0f;
};

// Swings its object to and fro about its own `axis`: flags, pennants, a bird's wings.
class Sway : public engine::Behaviour {
public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float amplitudeDegrees = 20.0f;
    float period = 1.5f;  // seconds for one swing there and back
    float phase = 0.0f;   // share of a period to start at

protected:
    void Start() override;
    void Update() override;

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Moves its object from where it starts by `travel` over `period` seconds, growing to
// `growTo` times its size, then starts over: rising smoke, drifting clouds, a far train.
class Drift : public engine::Behaviour {
public:
    glm::vec3 travel{0.0f};
    float period = 4.0f;
    float phase = 0.0f;  // share of a period to start at
    float growTo = 1.0f;

    // Where along its way the object is, from 0 to 1, at `seconds` on the game clock.
    float ProgressAt(float seconds) const;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 start_{0.0f};
    glm::vec3 size_{1.0f};
    float began_ = 0.0f;
};

}  // namespace content
