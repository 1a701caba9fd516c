/*
 * Runs the word of the day from stored state. Start loads that state, lets Init_Challenge move on
 * to a new word if the day allows, then loads the picks and paints the letter slots. GetAlphabet
 * offers unpicked letters, and UpdateIndexValue records a pick, saves it and checks for
 * completion, which advances the streak and leaves a reward waiting. The free functions keep the
 * streak inside its cycle and turn it into an amount for the panel.
 */
#include "game/challenge/DailyChallengeManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/DailyMissionPanelScript.h"
#include "game/challenge/LatestDay.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameStats.h"
#include "game/services/LocalClock.h"
#include "game/support/OptionalObjects.h"

engine::Ref<DailyChallengeManager> DailyChallengeManager::Instance;

namespace {


DataManager& Store() { return *DataManager::data; }
ScreenState CurrentState() { return GameManager::Instance()->currentState; }

}  // namespace

// Reading also repairs: a stored 9 or -1 is written back as 0, so later readers find a value
// inside the cycle.
int DailyStreak() {
    const int streak = Stats().GetRewardDailyChallenge();
    if (streak >= 0 && streak <= kLastStreak) return streak;
    Stats().SetGetRewardDailyChallenge(0);
    return 0;
}

// The table holds one entry for each streak from 0 to kLastStreak, so the two must change
// together. Completion advances the streak before the reward is paid: going from 2 to 3 pays entry
// 3, 8 unicorn charges, and entry 0 is paid after the wrap from 7. On false, `reward` is left
// untouched.
bool DailyRewardOf(int streak, DailyReward& reward) {
    constexpr DailyReward kCycle[] = {{1000, false}, {1000, false}, {2500, false}, {8, true},
                                      {15, true},    {5000, false}, {6000, false}, {20, true}};
    if (streak < 0 || streak > kLastStreak) return false;
    reward = kCycle[streak];
    return true;
}

void DailyChallengeManager::Start() {
    isChallengeComplete = Store().isChallengeComplete();
    currentChallenge = Store().GetTodaysChallengedIndex();
    lastDay = Store().LastDayPlay();
    today_ = LocalNow();
    currentDay = today_->DayOfYear();
    // The stored word, the last day and today's date must be read before this, because
    // Init_Challenge compares them. It may in turn change currentChallenge, which
    // Initialize_Challenge_Data then loads.
    Init_Challenge();
    Initialize_Challenge_Data();
    if (CurrentState() == ScreenState::HUDController) {
        SetActiveIfSet(dailyChallengePanel, true);
    } else {
        PanelLayout();
    }
    if (CurrentState() == ScreenState::DailyChallengePannel) ShowCoins();
}

void DailyChallengeManager::Init_Challenge() {
    // Before Start there is no day to go on; and a manager without words must not mark the
    // day seen before one with words has set it up.
    if (!today_ || _AllWords.empty()) return;
    // The new word and the day it belongs to are kept together or not at all.
    const engine::PlayerPrefs::Transaction newDay;
    const int latest = Store().LatestDaySeen();
    const LatestDay::Step step = LatestDay::Advance(*today_, latest, Store().LatestDayDropped() == 0);
    // Setting up a word makes lastDay equal to currentDay, so a second call on the same day, such
    // as the one from the daily panel's Start, keeps the word.
    if (step.later && currentDay != lastDay) SetUpNextWord();
    if (step.seen != latest) Store().SetLatestDaySeen(step.seen);
    if (step.droppedAhead) {
        engine::Log::Info("daily: the latest day seen, " + std::to_string(latest) + ", lies far ahead; counting from today");
        Store().SetLatestDayDropped(latest);
    }
}

void DailyChallengeManager::SetUpNextWord() {
    const int words = static_cast<int>(_AllWords.size());
    // A damaged stored index starts the list again at word 0.
    const int previous = currentChallenge >= 0 && currentChallenge < words ? currentChallenge : -1;
    Stats().SetRewardDailyChallenge(kRewardLocked);
    isChallengeComplete = false;
    lastDay = currentDay;
    // With 5 words, index 1 gives 2, index 4 wraps to 0, and a damaged 9 became -1 above and so
    // gives 0.
    currentChallenge = (previous + 1) % words;
    Store().SetIsAlphabetPick(_AllWords.at(static_cast<std::size_t>(currentChallenge)).IsAlphabetPicked);
    Store().SetGetTodaysChallengedIndex(currentChallenge);
    Store().SetisChallengeComplete(isChallengeComplete);
    Store().SetLastDayPlay(lastDay);
}

void DailyChallengeManager::Initialize_Challenge_Data() {
    if (_AllWords.empty()) return;
    currentIndex = Store().currentAlphabetIndex();
    if (currentChallenge < 0 || currentChallenge >= static_cast<int>(_AllWords.size())) {
        engine::Log::Warning("daily: stored word index " + std::to_string(currentChallenge) + " is not in the list; word 0");
        currentChallenge = 0;
        Store().SetGetTodaysChallengedIndex(currentChallenge);
    }
    word_ = _AllWords.at(static_cast<std::size_t>(currentChallenge));
    // With nothing stored, the word's own starting picks apply. A stored {true} for a three-letter
    // word becomes {true, false, false} below.
    const std::vector<bool> stored = Store().IsAlphabetPick();
    IsAlphabetPicked = stored.empty() ? word_.IsAlphabetPicked : stored;
    // Exactly one pick per letter, whatever length was stored.
    IsAlphabetPicked.resize(word_.Alphabets.size(), false);
    const bool inRun = CurrentState() == ScreenState::HUDController;
    for (std::size_t i = 0; i < word_.Alphabets.size(); ++i) {
        const engine::Sprite& sprite = IsAlphabetPicked[i] ? word_.GreenAlphabet.at(i) : word_.GreyAlphabet.at(i);
        Paint(DailyChallengeText_Image, i, sprite);
        if (inRun) Paint(pauseImagesChanges, i, sprite);
    }
}

void DailyChallengeManager::Paint(const std::vector<engine::Ref<engine::Image>>& slots, std::size_t index,
                                  const engine::Sprite& sprite) {
    // The scene's own manager sets up the day and has no word panel to paint.
    if (slots.empty()) return;
    const engine::Ref<engine::Image>& slot = slots.at(index);
    slot->gameObject().SetActive(true);
    slot->sprite = sprite;
}

bool DailyChallengeManager::LetterPicked(std::size_t index) const { return IsAlphabetPicked.at(index); }

// Each call looks at one position only, so it can return nothing while letters are still open.
// With picks {true, false, false} and currentIndex 0, the first call returns nothing and moves to
// 1; the second returns a letter named "1" and leaves the index at 2.
engine::Ref<engine::GameObject> DailyChallengeManager::GetAlphabet() {
    const int letters = static_cast<int>(word_.Alphabets.size());
    if (isChallengeComplete || letters == 0) return nullptr;
    if (currentIndex < 0 || currentIndex >= letters) currentIndex = 0;
    const std::size_t at = static_cast<std::size_t>(currentIndex);
    if (!LetterPicked(at)) {
        // Until the stored Tutorial value is 1, no letter is made and the index stays put, so the
        // same letter is next in line.
        if (engine::PlayerPrefs::GetInt("Tutorial", 0) != 1) return nullptr;
        engine::GameObject& letter = engine::Instantiate(word_.CollectableAlphabets.at(at));
        letter.SetName(std::to_string(currentIndex));
        currentIndex = (currentIndex + 1) % letters;
        return letter;
    }
    currentIndex = (currentIndex + 1) % letters;
    return nullptr;
}

void DailyChallengeManager::UpdateIndexValue(int value) {
    // A letter left from another word must not stop its pickup from being taken.
    if (value < 0 || value >= static_cast<int>(IsAlphabetPicked.size())) {
        engine::Log::Warning("daily: letter " + std::to_string(value) + " is not in today's word");
        return;
    }
    IsAlphabetPicked[static_cast<std::size_t>(value)] = true;
    Store().SetIsAlphabetPick(IsAlphabetPicked);
    isDailyChallengeComplete();
    PanelLayout();
}

void DailyChallengeManager::isDailyChallengeComplete() {
    for (const bool picked : IsAlphabetPicked) {
        if (!picked) {
            isChallengeComplete = false;
            ScriptDontDestory::Instance()->isDailyTaskComplete = false;
            Store().SetisChallengeComplete(false);
            return;
        }
        isChallengeComplete = true;
        Store().SetisChallengeComplete(true);
    }
    // This point is reached only with no letter left open. A word without letters gets here too,
    // and must not earn a reward.
    if (IsAlphabetPicked.empty()) return;
    Stats().SetRewardDailyChallenge(kRewardWaiting);
    ScriptDontDestory::Instance()->isDailyTaskComplete = true;
    // A damaged streak restarts the cycle instead of overflowing.
    const int streak = DailyStreak();
    // A streak of 6 goes to 7, and 7 goes back to 0.
    Stats().SetGetRewardDailyChallenge(streak < kLastStreak ? streak + 1 : 0);
}

void DailyChallengeManager::PanelLayout() {
    if (CurrentState() != ScreenState::DailyChallengePannel) return;
    const engine::Ref<DailyMissionPanelScript> panel = DailyMissionPanelScript::Instance();
    if (isChallengeComplete) {
        SetActiveIfSet(timerPanel, true);
        if (panel) SetActiveIfSet(panel->lockbtn, false);
        SetActiveIfSet(dailyChallengePanel, false);
    } else {
        SetActiveIfSet(timerPanel, false);
        SetActiveIfSet(dailyChallengePanel, true);
    }
}

void DailyChallengeManager::ShowCoins() {
    const engine::Ref<DailyMissionPanelScript> panel = DailyMissionPanelScript::Instance();
    if (!panel) return;
    const int streak = DailyStreak();
    DailyReward reward;
    if (DailyRewardOf(streak, reward)) {
        if (panel->rewardText) panel->rewardText->text = std::to_string(reward.amount);
        SetActiveIfSet(reward.unicorns ? panel->unicornImage : panel->coinImage, true);
    }
    // Ticks as many days as the streak: the first three at 3, none at 0, although 0 still shows
    // its 1000 coins. The size check covers a panel with fewer ticks than the streak.
    for (std::size_t i = 0; i < panel->doneTick.size() && static_cast<int>(i) < streak; ++i) {
        SetActiveIfSet(panel->doneTick[i], true);
    }
}
