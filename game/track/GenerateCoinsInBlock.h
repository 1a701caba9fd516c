#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/ItemType.h"

class BlockScript;

// Lays coin sets over about half of the free and barricade slots of a block's center lane,
// or, in a gentle block, over every free slot of every lane that the next slot leaves free too.
class GenerateCoinsInBlock : public engine::Behaviour {
public:
    engine::Ref<BlockScript> myBlockScript;
    std::vector<ItemType> centerLaneItem;
    bool inEveryFreeLane = false;

    void GenerateCoins(int laneIndex, int positionIndex, int height);

protected:
    void Start() override;

private:
    void CoverFreeLanes();
    void PlaceCoins(int laneIndex, int positionIndex);
};
