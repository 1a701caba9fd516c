/*
 * Moves its own object 2 up and 4 along z when a "Train" enters its trigger.
 */
#include "game/gameplay/contacts/AlphabetsTouchHurdle.h"

#include "engine/core/Transform.h"

void AlphabetsTouchHurdle::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Train")) transform().SetPosition(transform().position() + glm::vec3(0.0f, 2.0f, 4.0f));
}
