/*
 * Each time the player enters, moves the revive point forward; the first time, it also calls
 * PlatformManager's Coroutine. While PfM is unset oneTime stays true, so a later entry can still
 * make that call.
 */
#include "game/track/DisablePreviousPatches.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/track/PlatformManager.h"

void DisablePreviousPatches::Start() {
    if (auto manager = GameManager::Instance()) PfM = manager->platFormManager;
}

void DisablePreviousPatches::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto gameplay = GamePlayManager::Instance(); gameplay && gameplay->rePositioning) {
        // The revive point moves well past this trigger, onto the next theme run.
        auto& point = gameplay->rePositioning->transform();
        // The first call sets a world position and the second adds 270 to the local z, so the
        // shift runs along the parent's axis.
        point.SetPosition(transform().position());
        point.SetPosition(point.localPosition() + glm::vec3(0.0f, 0.0f, 270.0f));
    }
    if (oneTime && PfM) {
        PfM->Coroutine();
        oneTime = false;
    }
}
