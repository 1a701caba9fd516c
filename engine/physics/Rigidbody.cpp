/*
 * Makes the PhysicsWorld, if there is one, look up again the bodies of the colliders on this
 * object and below.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetKinematic(bool kinematic) {
    if (!kinematic) Log::Warning("The rigidbody of " + name() + " stays kinematic: bodies are not simulated");
}

void Rigidbody::OnEnable() { TellWorld(); }
void Rigidbody::OnDisable() { TellWorld(); }

// One notice serves both enabling and disabling, since the world checks for itself which bodies
// are enabled.
void Rigidbody::TellWorld() {
    if (auto* physics = gameObject().engine().TryService<PhysicsWorld>()) physics->BodiesChanged(gameObject());
}

}  // namespace engine
