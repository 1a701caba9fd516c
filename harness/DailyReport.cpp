/*
 * Gathers the stored challenge from the game manager and the data store into one JSON object, and
 * gives null unless both of them and the manager's stats exist. The word comes from the content
 * list through the stored index, the picked letters from the data store, the streak and reward
 * from the stats, and the countdown from the local clock.
 */
#include "harness/DailyReport.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "content/pickups/Letters.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/Timer.h"
#include "game/services/LocalClock.h"

namespace app {

nlohmann::json DailyReport() {
    const engine::Ref<GameManager> manager = GameManager::Instance();
    const engine::Ref<DataManager> store = DataManager::data;
    if (!manager || !manager->gameStats || !store) return nullptr;
    const std::vector<Words>& words = content::DailyWordList();
    const int index = store->GetTodaysChallengedIndex();
    nlohmann::json word = nullptr;
    // An index outside the list leaves the word null while the other entries are still reported;
    // without this test at() would throw.
    if (index >= 0 && index < static_cast<int>(words.size())) {
        const std::vector<char>& letters = words.at(static_cast<std::size_t>(index)).Alphabets;
        word = std::string(letters.begin(), letters.end());
    }
    const std::vector<bool> picks = store->IsAlphabetPick();
    const GameStats& stats = *manager->gameStats;
    return {{"word", word},
            {"letters", std::count(picks.begin(), picks.end(), true)},
            {"streak", stats.GetRewardDailyChallenge()},
            {"reward_waiting", stats.RewardDailyChallenge() == kRewardWaiting},
            {"countdown", Timer::TimeLeftText(LocalNow().SecondsToMidnight())}};
}

}  // namespace app
