#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kGroundHeight = 0.0f;
// How close below the capsule a top surface must be to stand on it.
constexpr float kSkin = 0.01f;
// Long moves are cut into steps no longer than the radius so thin boxes are not jumped over.
constexpr int kMaxSubsteps = 64;
// Pushing out of one box can push into another; a few passes settle corners.
constexpr int kResolvePasses = 4;
// A push steeper than this (as a share of its length) comes from below or above.
constexpr float kSteep = 0.5f;

bool Any(CollisionFlags flags) { return flags != CollisionFlags::None; }

CollisionFlags Classify(const glm::vec3& push) {
    const float length = glm::length(push);
    if (push.y > kSteep * length) return CollisionFlags::Below;
    if (push.y < -kSteep * length) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

CollisionFlags PushOut(Capsule& capsule, std::span<const Bounds> solids) {
    CollisionFlags hit = CollisionFlags::None;
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        if (capsule.bottom() < kGroundHeight) {
            capsule = capsule.Moved({0.0f, kGroundHeight - capsule.bottom(), 0.0f});
            hit |= CollisionFlags::Below;
            pushed = true;
        }
        for (const Bounds& solid : solids) {
            if (const auto push = capsule.Separation(solid)) {
                capsule = capsule.Moved(*push);
                hit |= Classify(*push);
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return hit;
}

bool StandsOnSomething(const Capsule& capsule, std::span<const Bounds> solids) {
    const Capsule probe = capsule.Moved({0.0f, -kSkin, 0.0f});
    if (probe.bottom() < kGroundHeight) return true;
    return std::any_of(solids.begin(), solids.end(), [&probe](const Bounds& solid) {
        const auto push = probe.Separation(solid);
        return push && Classify(*push) == CollisionFlags::Below;
    });
}

}  // namespace

void CharacterController::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    RolesChanged();
}

CollisionFlags CharacterController::Move(const glm::vec3& delta) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Move was called on the disabled controller of " + name());
        return CollisionFlags::None;
    }
    const float distance = glm::length(delta);
    if (!std::isfinite(distance)) {
        Log::Error("Move of " + name() + " was given a delta that is not finite");
        return CollisionFlags::None;
    }
    Capsule moving = capsule();
    const Bounds swept = moving.bounds().Encapsulating(moving.Moved(delta).bounds()).Expanded(kSkin);
    const std::span<const Bounds> solids = world() ? world()->SolidsAround(*this, swept) : std::span<const Bounds>();

    const float longestStep = std::max(radius_, kSkin);
    const int steps = std::clamp(static_cast<int>(std::ceil(distance / longestStep)), 1, kMaxSubsteps);
    const glm::vec3 step = delta / static_cast<float>(steps);
    CollisionFlags hit = CollisionFlags::None;
    for (int i = 0; i < steps; ++i) {
        moving = moving.Moved(step);
        hit |= PushOut(moving, solids);
    }
    grounded_ = Any(hit & CollisionFlags::Below) || StandsOnSomething(moving, solids);
    transform().SetPosition(moving.center() - center_);
    return hit;
}

Capsule CharacterController::capsule() const { return Capsule(transform().position() + center_, height_, radius_); }

Bounds CharacterController::bounds() const { return capsule().bounds(); }

void CharacterController::OnEnable() {
    Collider::OnEnable();
    if (world()) world()->BodiesChanged(gameObject());
}

void CharacterController::OnDisable() {
    PhysicsWorld* physics = world();
    Collider::OnDisable();
    if (physics) physics->BodiesChanged(gameObject());
}

}  // namespace engine
