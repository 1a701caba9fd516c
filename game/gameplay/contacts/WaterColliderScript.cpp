/*
 * Sorts what enters by tag: the listed hurdles and power-ups are deactivated, a coin is moved, and
 * other tags are ignored.
 */
#include "game/gameplay/contacts/WaterColliderScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/contacts/TagSets.h"

namespace {
constexpr float kCoinLift = 4.0f;
}

void WaterColliderScript::OnTriggerEnter(engine::Collider& other) {
    if (TaggedAnyOf(other, {"SmallBarigade", "Train", "LargeBarigade", "JatPackPower", "DoubleCoin", "DoubleScore", "MagnetPower"})) {
        other.gameObject().SetActive(false);
    } else if (other.CompareTag("Coin")) {
        // The lift is relative to the coin's present height: one at y 0.5 ends at 4.5.
        engine::Transform& coin = other.transform();
        coin.SetPosition(coin.position() + glm::vec3(0.0f, kCoinLift, 0.0f));
    }
}
