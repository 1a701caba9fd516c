#pragma once

#include <optional>
#include <string>

// Mission indexes of the counted goals.
inline constexpr int kMagnetMission = 2;
inline constexpr int kUnicornChargeMission = 5;
inline constexpr int kDoubleCoinsMission = 6;
inline constexpr int kRunsMission = 7;

// Counts one step towards a counted mission while it is still "locked" and the counter is
// at most its goal, storing the count; reaching the goal stores "Unlocked" and tells the
// menus to show it.
void CountTowardMission(int mission, int& counter);

// The stored count of a counted mission, 0 when there is none or it is not a count.
int StoredMissionCount(int mission);

// The checks of a finished run: score and coin goals unlock their missions, the best coins
// of one run are kept, and the counter of game overs moves on.
void CheckFinishedRunMissions(int score, int runCoins, int& missionEightCounter);

// How far the player is towards a mission, as its row shows it ("312 / 500 coins").
struct MissionProgress {
    int count = 0;  // never above `goal`
    int goal = 0;
    std::string unit;

    std::string Text() const;
};

// None for a mission without a goal or an index out of range.
std::optional<MissionProgress> ProgressTowardMission(int mission);
