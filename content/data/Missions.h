#pragma once

#include <string>
#include <vector>

#include "content/data/DataField.h"

namespace content {

// What the missions panel says about one mission and what it pays.
struct MissionText {
    std::string goal;
    int coinsOnCompletion = 0;
    bool comingLater = false;  // no goal yet: the row only announces it
};

// The ten missions of content/data/missions.json, by index.
std::vector<MissionText> ReadMissions(const DataField& table);

}  // namespace content
