/*
 * Turns the mission list into records in file order, refusing negative pay and a wrong number of
 * entries.
 */
#include "content/data/Missions.h"

#include <stdexcept>

#include "content/data/DataFiles.h"
#include "game/progress/MissionKeys.h"

namespace content {

std::vector<MissionText> ReadMissions() {
    std::vector<MissionText> missions;
    ReadData("missions.json", [&](const nlohmann::json& data) {
        for (const nlohmann::json& entry : data.at("missions")) {
            MissionText mission;
            mission.goal = entry.at("goal").get<std::string>();
            mission.coinsOnCompletion = entry.at("coinsOnCompletion").get<int>();
            // The key may be left out, which means the mission is available now.
            mission.comingLater = entry.value("comingLater", false);
            if (mission.coinsOnCompletion < 0) throw std::runtime_error("coinsOnCompletion must not be negative");
            missions.push_back(std::move(mission));
        }
        // A mission is known by its index, so the list's length and kMissionCount must change
        // together.
        if (missions.size() != static_cast<std::size_t>(kMissionCount)) {
            throw std::runtime_error("there must be " + std::to_string(kMissionCount) + " missions");
        }
    });
    return missions;
}

}  // namespace content
