/*
 * Simulates bursts of particles on the CPU. Play appends new ones, Update moves, recolours and
 * expires them, and Stop empties the list. Enabling registers the component with the engine's
 * RenderSystem when there is one; without it the particles still live and die, only undrawn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleSystem::Awake() {
    if (material) return;
    auto own = std::make_shared<Material>();
    own->name = "Particles";
    own->lit = false;
    own->transparent = true;
    material = own;
}

void ParticleSystem::OnEnable() {
    if (auto* system = gameObject().engine().TryService<RenderSystem>()) system->Add(*this);
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    if (auto* system = gameObject().engine().TryService<RenderSystem>()) system->Remove(*this);
}

void ParticleSystem::Play() {
    RandomSource& random = gameObject().engine().random();
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < burstCount; ++i) {
        // A uniform direction on the sphere: uniform height and angle around it.
        const float y = random.Range(-1.0f, 1.0f);
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // Radius of the unit sphere's circle at height y: y = 0.6 gives 0.8. The max keeps a
        // negative number out of the square root.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const glm::vec3 direction(ring * std::cos(angle), y, ring * std::sin(angle));
        particles_.push_back({origin, baseVelocity + direction * startSpeed, startColor, 0.0f,
                              random.Range(minLifetime, maxLifetime), startSize});
    }
}

void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move uses the new speed: from 2 upwards with
        // gravity -9.8 and dt 0.1 it becomes 1.02, a rise of 0.102.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // The lower bound on lifetime prevents a division by zero.
        p.color = glm::mix(startColor, endColor, std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
