#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Image.h"
#include "game/challenge/Words.h"

// The day's word: which one it is, offering its letters to the track, recording picks,
// completion and the reward shown on the daily panel. The daily panel and the run's word
// panel each carry one, wired to their own letter slots.
class DailyChallengeManager : public engine::Behaviour {
public:
    static engine::Ref<DailyChallengeManager> Instance;

    bool isChallengeComplete = false;
    std::vector<Words> _AllWords;
    std::vector<bool> IsAlphabetPicked;  // today's picks, one per letter
    int currentIndex = 0;                // the next letter position to offer
    int currentChallenge = 0;            // today's word in _AllWords
    // Letter slots by letter position: the word panel's and the pause panel's.
    std::vector<engine::Ref<engine::Image>> DailyChallengeText_Image;
    std::vector<engine::Ref<engine::Image>> pauseImagesChanges;
    engine::Ref<engine::GameObject> timerPanel;
    engine::Ref<engine::GameObject> dailyChallengePanel;

    // Sets up a new word when the day of the year changed since the last set-up and the date
    // is later than any seen before.
    void Init_Challenge();
    // Loads today's word and picks, and paints the letter slots.
    void Initialize_Challenge_Data();
    // The next unpicked letter as a fresh pickup named by its position, or nothing.
    engine::Ref<engine::GameObject> GetAlphabet();
    // The letter at position `value` was picked.
    void UpdateIndexValue(int value);

    const Words& word() const { return word_; }

protected:
    void Awake() override { Instance = this; }
    void Start() override;

private:
    void isDailyChallengeComplete();
    void PanelLayout();
    void ShowCoins();
    bool LetterPicked(std::size_t index) const;
    void SetUpNextWord();
    static void Paint(const std::vector<engine::Ref<engine::Image>>& slots, std::size_t index, const engine::Sprite& sprite);

    std::optional<engine::LocalTime> today_;  // read at Start
    int currentDay = 0;
    int lastDay = 0;
    Words word_;
};

// GameStats.RewardDailyChallenge: the day's word open, complete with its reward waiting,
// or the reward taken.
inline constexpr int kRewardLocked = 0;
inline constexpr int kRewardWaiting = 1;
inline constexpr int kRewardCollected = 2;
// The streak runs 1 to 7 over completed days, then back to 0.
inline constexpr int kLastStreak = 7;

// The stored streak, put back to 0 first when it is outside the cycle.
int DailyStreak();

// The reward of a streak value of the cycle; nothing outside 0 to 7.
struct DailyReward {
    int amount = 0;
    bool unicorns = false;  // charges instead of coins
};
bool DailyRewardOf(int streak, DailyReward& reward);
