/*
 * Creates a random template copy every second, beginning five seconds after Awake; with no
 * templates a tick does nothing.
 */
#include "game/track/HurdlesManager.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

void HurdlesManager::Awake() { InvokeRepeating(&HurdlesManager::GetObject, 5.0f, 1.0f); }

void HurdlesManager::GetObject() {
    if (objectToPool.empty()) return;
    const int r = engine::Random::Range(0, static_cast<int>(objectToPool.size()) - 1);
    engine::Instantiate(objectToPool[static_cast<std::size_t>(r)]);
}
