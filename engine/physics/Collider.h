#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;

// Base of the colliders. An enabled collider on an active object takes part in the engine's
// PhysicsWorld; add the world before creating colliders.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Computed from the transform as it is now.
    virtual Bounds bounds() const = 0;

protected:
    Collider();
    bool NeedsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    // For subclasses whose center or size changed.
    void ShapeChanged();
    // For subclasses whose switches that decide contacts changed.
    void RolesChanged();
    // Null while the collider takes no part.
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
    bool isTrigger_ = false;
};

}  // namespace engine
