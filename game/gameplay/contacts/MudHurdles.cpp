/*
 * Deactivates its own object, not the other one, on touching a listed tag.
 */
#include "game/gameplay/contacts/MudHurdles.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/contacts/TagSets.h"

void MudHurdles::OnEnable() {
    engine::Ref<engine::Rigidbody> body = GetComponent<engine::Rigidbody>();
    // Reuses a body that is already there, so enabling the mud again adds no second one.
    if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
}

void MudHurdles::OnTriggerEnter(engine::Collider& other) {
    if (TaggedAnyOf(other, {"SmallBarigade", "Train", "LargeBarigade", "DisableCoin", "Trainx"})) {
        gameObject().SetActive(false);
    }
}
