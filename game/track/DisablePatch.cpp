/*
 * When the player enters the trigger, switches off the parent patch and destroys it; without a
 * parent nothing happens.
 */
#include "game/track/DisablePatch.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

void DisablePatch::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    auto patch = transform().parent();
    if (!patch) return;
    patch->gameObject().SetActive(false);
    engine::Destroy(patch->gameObject());
}
