/*
 * Passes a collider's enabling, disabling and changes on to the PhysicsWorld it joined. While
 * world_ is null, moves and setters have nobody to tell and do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() { ListenToTransform(); }

void Collider::SetTrigger(bool trigger) {
    // An unchanged value must stop here: Reassess forgets recorded pairs, so a touching pair would
    // be reported again.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    RolesChanged();
}

void Collider::OnEnable() {
    if (auto* physics = gameObject().engine().TryService<PhysicsWorld>()) {
        physics->Add(*this);
    } else {
        Log::Warning("The collider of " + name() + " takes no part: the engine has no PhysicsWorld");
    }
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnTransformChanged() { ShapeChanged(); }

void Collider::ShapeChanged() {
    if (world_) world_->MarkMoved(proxy_);
}

void Collider::RolesChanged() {
    if (world_) world_->Reassess(proxy_);
}

}  // namespace engine
