#pragma once

#include <string>

// The stored state of mission i lives under "Mission" + i and only moves forward:
// "locked" (goal open), "Unlocked" (reward waiting), "Completed" (reward collected).
inline constexpr int kMissionCount = 10;
inline constexpr const char* kMissionLocked = "locked";
inline constexpr const char* kMissionUnlocked = "Unlocked";
inline constexpr const char* kMissionCompleted = "Completed";

inline std::string MissionKey(int index) { return "Mission" + std::to_string(index); }

// A counted goal (pickups, purchases, runs) keeps its count under "Mission" + i + "Count":
// the game scene, and the counters it holds, is made again after every run.
inline std::string MissionCountKey(int index) { return MissionKey(index) + "Count"; }

// The most coins taken in one run, for the progress of the coin goals.
inline constexpr const char* kBestRunCoinsKey = "BestRunCoins";
