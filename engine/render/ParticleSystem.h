#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Bursts of coloured squares that fly out from the object, fall, fade and die, drawn as
// quads facing the camera. Switching the object off clears them; switching it on plays a
// burst when playOnEnable is set.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float age;
        float lifetime;
        float size;
    };

    int burstCount = 20;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // faded to at the end of each life
    float startSpeed = 4.0f;                      // units per second, in a random direction
    glm::vec3 baseVelocity{0.0f, 2.0f, 0.0f};     // added to every particle (world units per second)
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};
    float minLifetime = 0.5f;
    float maxLifetime = 1.0f;
    float startSize = 0.3f;
    bool playOnEnable = false;
    // Shared by every particle of this system; null: a plain unlit transparent one.
    MaterialPtr material;

    // Emits a burst at the object's position; earlier particles live on.
    void Play();
    // Removes every live particle.
    void Stop();
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderSystem;
    std::vector<Particle> particles_;
    std::size_t slot_ = 0;
};

}  // namespace engine
