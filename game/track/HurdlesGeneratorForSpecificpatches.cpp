/*
 * Fills a patch's marked spots once, when it starts. Hurdles are drawn separately for each spot
 * and may repeat, while coin sets are matched to their spots by index. The copies become children
 * of the patch.
 */
#include "game/track/HurdlesGeneratorForSpecificpatches.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

void HurdlesGeneratorForSpecificpatches::Start() {
    if (!hurdles.empty()) {
        for (const auto& spot : spawnPoints) {
            const int r = engine::Random::Range(0, static_cast<int>(hurdles.size()) - 1);
            engine::Instantiate(hurdles[static_cast<std::size_t>(r)], spot->position(), spot->rotation(), &transform());
        }
    }
    // Each coin spot has its own set; spots without one stay empty.
    const std::size_t coinSpots = std::min(coinsSpawnPoint.size(), coinsSet.size());
    for (std::size_t i = 0; i < coinSpots; ++i) {
        engine::Instantiate(coinsSet[i], coinsSpawnPoint[i]->position(), glm::quat(1, 0, 0, 0), &transform());
    }
}
