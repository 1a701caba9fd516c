/*
 * Places coin sets in the slots of the BlockScript on the same object, using that block's gap and
 * slot length so coins line up with its hurdles. The lanes and the gap are read as they stand, so
 * the block needs to have swapped its lanes and created its trains first.
 */
#include "game/track/GenerateCoinsInBlock.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/track/BlockScript.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"

void GenerateCoinsInBlock::Start() {
    myBlockScript = GetComponent<BlockScript>();
    centerLaneItem = myBlockScript->centerLaneItem;
    if (inEveryFreeLane) {
        CoverFreeLanes();
        return;
    }
    // The slots are counted along the left lane; a shorter center lane has no more to offer.
    const std::size_t slots = std::min(myBlockScript->leftLaneItem.size(), centerLaneItem.size());
    // Slots with trains of either kind get no coins; a barricade slot may get them.
    for (std::size_t i = 0; i < slots; ++i) {
        if (centerLaneItem[i] == ItemType::None || centerLaneItem[i] == ItemType::Barigade) {
            GenerateCoins(1, static_cast<int>(i), 0);
        }
    }
}

void GenerateCoinsInBlock::CoverFreeLanes() {
    const std::vector<ItemType>* lanes[] = {&myBlockScript->leftLaneItem, &myBlockScript->centerLaneItem,
                                            &myBlockScript->rightLaneItem};
    for (int lane = 0; lane < 3; ++lane) {
        const std::vector<ItemType>& items = *lanes[lane];
        // A set is longer than its slot: it needs the next slot free too.
        for (std::size_t i = 0; i < items.size(); ++i) {
            // For None, None, Train, None the sets go to slots 0 and 3: slot 1 runs into the
            // train, and the last slot has nothing after it.
            const bool free = items[i] == ItemType::None && (i + 1 == items.size() || items[i + 1] == ItemType::None);
            if (free) PlaceCoins(lane, static_cast<int>(i));
        }
    }
}

void GenerateCoinsInBlock::GenerateCoins(int laneIndex, int positionIndex, int /*height: coins keep their set's own*/) {
    // Only the center lane's sets depend on this draw; CoverFreeLanes calls PlaceCoins directly.
    if (engine::Random::value() < 0.5f) return;
    PlaceCoins(laneIndex, positionIndex);
}

void GenerateCoinsInBlock::PlaceCoins(int laneIndex, int positionIndex) {
    auto coins = ObjectPoolingManager::instance->coinPool->GetObject();
    if (!coins) return;
    const float x = GameManager::Instance()->lanePositions.at(static_cast<std::size_t>(laneIndex));
    // With a gap of 10 and slots of 25, slot 2 gives 10 + 50 + 3, so 63 beyond the block.
    const float z = transform().position().z + myBlockScript->initialTrainGap +
                    myBlockScript->trainLength * static_cast<float>(positionIndex) + 3.0f;
    coins->transform().SetPosition({x, 3.0f, z});
    coins->SetActive(true);
}
