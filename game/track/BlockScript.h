#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/track/ItemType.h"

// One obstacle block: three lanes of slots along the track. On start it swaps two lanes
// at random and creates a hurdle for every occupied slot; it goes once the camera passed
// its last slot.
class BlockScript : public engine::Behaviour {
public:
    std::vector<ItemType> leftLaneItem;
    std::vector<ItemType> centerLaneItem;
    std::vector<ItemType> rightLaneItem;
    float initialTrainGap = 0.0f;  // from the block's origin to slot 0
    float trainLength = 25.0f;     // between two slots
    std::string currentTrainType;  // "", "Red" or "Green"

    void PopulateBlocks();
    void wait();

protected:
    void Start() override;

private:
    void LeaveOncePassed();
    void SwapLanes();
    void PopulateAColumn(const std::vector<ItemType>& data, int lanePos);
    void CreateTrain(int i, int lanePos);
    void CreateSlantTrain(int i, int lanePos);
    void CreateBarigade(int i, int lanePos);
    // Moves a hurdle to slot i of lane lanePos and switches it on.
    void PlaceInSlot(const engine::Ref<engine::GameObject>& hurdle, int i, int lanePos);

    std::map<int, bool> smallRow_;  // by slot: whether its barricades are small
};
