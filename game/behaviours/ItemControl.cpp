/*
 * Swaps an item's texture and ends the item by coroutine: after the wait its collider goes off,
 * then the object is destroyed.
 */
#include "game/behaviours/ItemControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

void ItemControl::InitBullet() {
    if (coll) coll->SetEnabled(true);
    DestroyItem(waitTime);
}

void ItemControl::DestroyItem(float wait) { StartCoroutine("DestroySelf", DestroySelf(wait)); }

engine::Coroutine ItemControl::DestroySelf(float wait) {
    co_await engine::WaitForSeconds(wait);
    if (coll) coll->SetEnabled(false);
    engine::Destroy(gameObject());
}

void ItemControl::ChangeTexture(int idx) {
    // The fallback to entry 0 below needs at least one picture, so an empty list changes nothing.
    if (!mat || !mat->material || tex.empty()) return;
    const bool inRange = idx >= 0 && idx < static_cast<int>(tex.size());
    mat->material->mainTexture = tex[inRange ? static_cast<std::size_t>(idx) : 0];
}

void ItemControl::ChangeTextureRandom() { ChangeTexture(engine::Random::Range(0, static_cast<int>(tex.size()) - 1)); }
