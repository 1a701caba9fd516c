/*
 * Moves missions on from "locked" by measuring play against one table of goals. Counted missions
 * advance a step at a time in CountTowardMission, while coin and score missions are tested against
 * the totals given to CheckFinishedRunMissions. Both end in Unlock, which acts only on a locked
 * mission, so repeated calls change nothing. ProgressTowardMission uses the same table for display
 * and writes nothing.
 */
#include "game/progress/Missions.h"

#include <algorithm>
#include <array>

#include "engine/platform/PlayerPrefs.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/GameStats.h"
#include "game/progress/MissionKeys.h"

namespace {

enum class Measure { BestRunCoins, BestScore, Count };

struct Goal {
    int mission;
    Measure measure;
    int target;
    const char* unit;
};

// Every mission with a goal; mission 8 has none.
constexpr std::array<Goal, 9> kGoals{{
    {0, Measure::BestRunCoins, 500, "coins"},
    {1, Measure::BestScore, 1000, "points"},
    {kMagnetMission, Measure::Count, 3, "magnets"},
    {3, Measure::BestRunCoins, 1000, "coins"},
    {4, Measure::BestScore, 3000, "points"},
    {kUnicornChargeMission, Measure::Count, 5, "charges"},
    {kDoubleCoinsMission, Measure::Count, 3, "double coins"},
    {kRunsMission, Measure::Count, 5, "runs"},
    {9, Measure::BestScore, 30000, "points"},
}};

// Null for mission 8 and for an index outside the table. The pointer leads into kGoals, so it
// stays valid.
const Goal* GoalOf(int mission) {
    const auto found = std::find_if(kGoals.begin(), kGoals.end(), [mission](const Goal& goal) { return goal.mission == mission; });
    return found == kGoals.end() ? nullptr : &*found;
}

bool Locked(const std::string& key) { return engine::PlayerPrefs::GetString(key) == kMissionLocked; }

void Unlock(const std::string& key) {
    if (!Locked(key)) return;
    engine::PlayerPrefs::SetString(key, kMissionUnlocked);
    // Without an instance the new state is still stored; only the flag is skipped.
    if (const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance()) kept->missionCompleteCheck = true;
}

int StoredNonNegative(const std::string& key) { return std::max(0, engine::PlayerPrefs::GetInt(key)); }

// What the player has reached towards a goal, from what is stored.
int Reached(const Goal& goal) {
    switch (goal.measure) {
        case Measure::BestRunCoins: return StoredNonNegative(kBestRunCoinsKey);
        case Measure::BestScore: return StoredNonNegative(GameStats::kHighScoreKey);
        case Measure::Count: return StoredMissionCount(goal.mission);
    }
    return 0;
}

}  // namespace

int StoredMissionCount(int mission) {
    const Goal* goal = GoalOf(mission);
    if (!goal || goal->measure != Measure::Count) return 0;
    // The count stops one past its goal; a larger stored value is not to be trusted.
    return std::min(StoredNonNegative(MissionCountKey(mission)), goal->target + 1);
}

void CountTowardMission(int mission, int& counter) {
    const Goal* found = GoalOf(mission);
    if (!found || found->measure != Measure::Count) return;
    const int goal = found->target;
    const std::string key = MissionKey(mission);
    engine::PlayerPrefs::Transaction count;
    // A counter that restarted at 0 picks up the stored count. For the magnets, a stored 2 becomes
    // 3 below, is saved and meets the goal of 3.
    counter = std::max(counter, StoredMissionCount(mission));
    if (counter <= goal && Locked(key)) {
        ++counter;
        engine::PlayerPrefs::SetInt(MissionCountKey(mission), counter);
    }
    // Outside the block above, so a mission still locked with its count already past the goal is
    // unlocked without another step.
    if (counter >= goal) Unlock(key);
}

void CheckFinishedRunMissions(int score, int runCoins, int& missionEightCounter) {
    if (runCoins > StoredNonNegative(kBestRunCoinsKey)) engine::PlayerPrefs::SetInt(kBestRunCoinsKey, runCoins);
    for (const Goal& goal : kGoals) {
        // Uses this run's totals, not the stored bests. A score of 3200 with 600 coins unlocks
        // missions 0, 1 and 4 together.
        const int reached = goal.measure == Measure::BestScore ? score : runCoins;
        if (goal.measure != Measure::Count && reached >= goal.target) Unlock(MissionKey(goal.mission));
    }
    // Call once per finished run, since each call counts as a run.
    CountTowardMission(kRunsMission, missionEightCounter);
}

std::string MissionProgress::Text() const { return std::to_string(count) + " / " + std::to_string(goal) + " " + unit; }

std::optional<MissionProgress> ProgressTowardMission(int mission) {
    const Goal* goal = GoalOf(mission);
    if (!goal) return std::nullopt;
    // A mission past "locked" shows a full goal even when its stored number is lower.
    const bool reached = !Locked(MissionKey(mission));
    return MissionProgress{reached ? goal->target : std::min(Reached(*goal), goal->target), goal->target, goal->unit};
}
