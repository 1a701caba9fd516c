/*
 * Reads the missions in list order and insists on exactly kMissionCount of them, so a mission's
 * index is its place in the list.
 */
#include "content/data/Missions.h"

#include "game/progress/MissionKeys.h"

namespace content {

std::vector<MissionText> ReadMissions(const DataField& table) {
    std::vector<MissionText> missions;
    for (const DataField& entry : table["missions"].Items(static_cast<std::size_t>(kMissionCount), static_cast<std::size_t>(kMissionCount))) {
        MissionText mission;
        mission.goal = entry["goal"].Text(1, 200);
        mission.coinsOnCompletion = entry["coinsOnCompletion"].Int(0, 1000000);
        const std::optional<DataField> later = entry.Find("comingLater");
        // A missing key means false, but one that is present must be a real boolean.
        mission.comingLater = later && later->Bool();
        missions.push_back(std::move(mission));
    }
    return missions;
}

}  // namespace content
