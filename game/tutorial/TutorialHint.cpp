/*
 * Calls the TutorialManager method stored in hint; without a stored method or a living manager,
 * entering does nothing.
 */
#include "game/tutorial/TutorialHint.h"

#include "engine/physics/Collider.h"

void TutorialHint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !hint) return;
    if (const engine::Ref<TutorialManager> manager = TutorialManager::Instance) ((*manager).*hint)();
}
