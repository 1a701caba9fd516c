#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/ItemType.h"

class BlockScript;

// Lays coin sets over about half of the free and barricade slots of a block's center lane.
class GenerateCoinsInBlock : public engine::Behaviour {
public:
    engine::Ref<BlockScript> myBlockScript;
    std::vector<ItemType> centerLaneItem;

    void GenerateCoins(int laneIndex, int positionIndex, int height);

protected:
    void Start() override;
};
