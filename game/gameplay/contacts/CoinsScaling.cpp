/*
 * Sets the coin's scale to 1.4 instead of multiplying it, so repeated touches add no growth.
 */
#include "game/gameplay/contacts/CoinsScaling.h"

#include "engine/core/Transform.h"

namespace {
constexpr float kTouchedScale = 1.4f;
}

void CoinsScaling::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) transform().SetLocalScale(glm::vec3(kTouchedScale));
}
