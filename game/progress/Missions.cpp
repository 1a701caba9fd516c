/*
 * Moves missions from locked to reward waiting when their goals are met. CountTowardMission
 * handles goals counted up over several calls, CheckFinishedRunMissions those judged from a run's
 * results, and both end in Unlock.
 */
#include "game/progress/Missions.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/MissionKeys.h"

namespace {

bool Locked(const std::string& key) { return engine::PlayerPrefs::GetString(key) == kMissionLocked; }

void Unlock(const std::string& key) {
    // A mission already waiting or collected stays as it is, so meeting its goal again cannot
    // bring the reward back.
    if (!Locked(key)) return;
    engine::PlayerPrefs::SetString(key, kMissionUnlocked);
    // The new state is stored first, so the mission unlocks even when there is no instance to
    // flag.
    if (const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance()) kept->missionCompleteCheck = true;
}

}  // namespace

void CountTowardMission(const std::string& key, int& counter, int goal) {
    // With goal 5, a counter at 4 becomes 5 and unlocks in the same call; the mission is then no
    // longer locked, so counting stops.
    if (counter <= goal && Locked(key)) ++counter;
    if (counter >= goal) Unlock(key);
}

void CheckFinishedRunMissions(int score, int runCoins, int& missionEightCounter) {
    constexpr int kGameOversCounted = 5;
    // Counts this game over before the goals are judged, so the fifth one unlocks "Mission7" at
    // once.
    if (Locked("Mission7") && missionEightCounter <= kGameOversCounted) ++missionEightCounter;
    struct Goal {
        bool reached;
        const char* key;
    };
    const Goal goals[] = {{score >= 1000, "Mission1"},   {score >= 3000, "Mission4"}, {runCoins >= 500, "Mission0"},
                          {runCoins >= 1000, "Mission3"}, {score >= 30000, "Mission9"},
                          {missionEightCounter > kGameOversCounted - 1, "Mission7"}};
    // Goals are independent: a score of 3200 unlocks both "Mission1" and "Mission4" in one pass.
    for (const Goal& goal : goals) {
        if (goal.reached) Unlock(goal.key);
    }
}
