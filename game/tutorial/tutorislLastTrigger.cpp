/*
 * Moves the revive point to this trigger's own position, not the runner's, when the player enters.
 */
#include "game/tutorial/tutorislLastTrigger.h"

#include "engine/physics/Collider.h"
#include "game/gameplay/GamePlayManager.h"

void tutorislLastTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    GamePlayManager::Instance()->rePositioning->transform().SetPosition(transform().position());
}
