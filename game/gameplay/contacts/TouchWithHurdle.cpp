/*
 * Places itself 12 along z from the hurdle's position, taking over its x and y as well: a hurdle
 * at z 30 puts it at z 42.
 */
#include "game/gameplay/contacts/TouchWithHurdle.h"

#include "engine/core/Transform.h"
#include "game/gameplay/contacts/TagSets.h"

namespace {
constexpr float kPastTheHurdle = 12.0f;
}

void TouchWithHurdle::OnTriggerEnter(engine::Collider& other) {
    if (TaggedAnyOf(other, {"Trainx", "LargeBarigade", "Side Collider", "Train", "DisableCoin", "SmallBarigade"})) {
        transform().SetPosition(other.transform().position() + glm::vec3(0.0f, 0.0f, kPastTheHurdle));
    }
}
