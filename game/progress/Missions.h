#pragma once

#include <string>

// Counts one step towards a mission while its key (such as "Mission5") is still "locked";
// reaching `goal` steps stores "Unlocked" and tells the menus to show it.
void CountTowardMission(const std::string& key, int& counter, int goal);

// The checks of a finished run: score and coin goals unlock their missions, and the
// "Mission7" counter of game overs moves on.
void CheckFinishedRunMissions(int score, int runCoins, int& missionEightCounter);
