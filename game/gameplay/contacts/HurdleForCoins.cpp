/*
 * Deactivates the pickup that touches it, plain coins included, and leaves its own object as it
 * is.
 */
#include "game/gameplay/contacts/HurdleForCoins.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/contacts/TagSets.h"

void HurdleForCoins::OnTriggerEnter(engine::Collider& other) {
    if (TaggedAnyOf(other, {"Coin", "DoubleCoin", "DoubleScore", "JatPackPower", "MagnetPower", "alphabet"})) {
        other.gameObject().SetActive(false);
    }
}
