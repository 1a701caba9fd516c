/*
 * Deactivates the object that touches it, not its own, and only for the listed power-up and letter
 * tags; a plain "Coin" stays.
 */
#include "game/gameplay/contacts/DisablePowerUpsOnConnectionPatch.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/contacts/TagSets.h"

void DisablePowerUpsOnConnectionPatch::OnTriggerEnter(engine::Collider& other) {
    if (TaggedAnyOf(other, {"MagnetPower", "JatPackPowerPeacock", "JatPackPower", "DoubleCoin", "DoubleScore", "alphabet"})) {
        other.gameObject().SetActive(false);
    }
}
