#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

std::optional<glm::vec3> PushFrom(const Capsule& capsule, const Bounds& box) { return capsule.Separation(box); }

std::optional<glm::vec3> PushFrom(const Capsule& capsule, const Wedge& ramp) {
    const auto push = ramp.Separation(capsule);
    if (!push || Classify(*push) != CollisionFlags::Below) return push;
    // What a ramp holds up, it lifts straight up: a controller keeps its speed up the slope
    // and does not slide down it. A touch too slight to lift keeps the shortest push.
    const float lift = ramp.Lift(capsule);
    return lift > 0.0f ? glm::vec3(0.0f, lift, 0.0f) : *push;
}

CollisionFlags PushOut(Capsule& capsule, const PhysicsWorld::Solids& solids) {
    CollisionFlags hit = CollisionFlags::None;
    bool pushed = false;
    const auto pushOutOf = [&capsule, &hit, &pushed](const auto& solid) {
        if (const auto push = PushFrom(capsule, solid)) {
            capsule = capsule.Moved(*push);
            hit |= Classify(*push);
            pushed = true;
        }
    };
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        pushed = false;
        if (capsule.bottom() < kGroundHeight) {
            capsule = capsule.Moved({0.0f, kGroundHeight - capsule.bottom(), 0.0f});
            hit |= CollisionFlags::Below;
            pushed = true;
        }
        // Ramps first: one lifts the capsule clear of the edge of a box it leads onto.
        std::for_each(solids.ramps.begin(), solids.ramps.end(), pushOutOf);
        std::for_each(solids.boxes.begin(), solids.boxes.end(), pushOutOf);
        if (!pushed) break;
    }
    return hit;
}

bool StandsOnSomething(const Capsule& capsule, const PhysicsWorld::Solids& solids) {
    const Capsule probe = capsule.Moved({0.0f, -kSkin, 0.0f});
    if (probe.bottom() < kGroundHeight) return true;
    const auto holdsUp = [&probe](const auto& solid) {
        const auto push = PushFrom(probe, solid);
        return push && Classify(*push) == CollisionFlags::Below;
    };
    return std::any_of(solids.boxes.begin(), solids.boxes.end(), holdsUp) ||
           std::any_of(solids.ramps.begin(), solids.ramps.end(), holdsUp);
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
    if (world()) world()->DetectionChanged(gameObject());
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
    const PhysicsWorld::Solids solids = world() ? world()->SolidsAround(*this, swept) : PhysicsWorld::Solids{};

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
