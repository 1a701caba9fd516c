#pragma once

#include <string>

// The stored state of mission i lives under "Mission" + i and only moves forward:
// "locked" (goal open), "Unlocked" (reward waiting), "Completed" (reward collected).
inline constexpr int kMissionCount = 10;
inline constexpr const char* kMissionLocked = "locked";
inline constexpr const char* kMissionUnlocked = "Unlocked";
inline constexpr const char* kMissionCompleted = "Completed";

inline std::string MissionKey(int index) { return "Mission" + std::to_string(index); }
