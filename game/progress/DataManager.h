#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The daily letter challenge's stored progress, plus general totals kept in the same
// store. Reached through DataManager::data.
class DataManager : public engine::Behaviour {
public:
    // Set by the first instance's Awake and empty before that, so test it when calling early in a
    // scene.
    static engine::Ref<DataManager> data;

    // These texts are the stored key names; changing one makes the value saved under the old text
    // unreachable.
    static constexpr const char* totalCoins = "TotalCoins";
    static constexpr const char* bestDistance = "BestDistance";
    static constexpr const char* powerUpTime = "PowerUpTime";
    // The stored text differs from the constant's name and must stay as it is for saved scores to
    // be found.
    static constexpr const char* Total_score = "TotalDistance";

    // Used by the daily letter challenge.
    int LastDayPlay() const;
    void SetLastDayPlay(int value);
    bool isChallengeComplete() const;
    void SetisChallengeComplete(bool value);
    int currentAlphabetIndex() const;
    void SetcurrentAlphabetIndex(int value);
    std::vector<bool> IsAlphabetPick() const;
    void SetIsAlphabetPick(const std::vector<bool>& value);
    int GetTodaysChallengedIndex() const;
    void SetGetTodaysChallengedIndex(int value);
    // The latest local date the challenge has seen, as yyyymmdd; 0 when none is kept.
    int LatestDaySeen() const;
    void SetLatestDaySeen(int value);
    // A latest date once let go of for lying far ahead, as yyyymmdd; 0 while none was.
    int LatestDayDropped() const;
    void SetLatestDayDropped(int value);

    // General totals.
    int MusicIsOn() const;
    void SetMusicIsOn(int value);
    int TotalCoins() const;
    void SetTotalCoins(int value);
    int TotalScore() const;
    void SetTotalScore(int value);
    int BestScore() const;
    void SetBestScore(int value);
    int FirstTimePlay() const;
    void SetFirstTimePlay(int value);  // writes only while the key does not exist
    int LifeTimeCoins() const;
    void SetLifeTimeCoins(int value);
    int LifeTimeDistance() const;
    void SetLifeTimeDistance(int value);
    int GamesPlayed() const;
    void SetGamesPlayed(int value);
    int BestDistance() const;
    void SetBestDistance(int value);
    int HighestCoins() const;
    void SetHighestCoins(int value);
    int RedDiamonds() const;
    void SetRedDiamonds(int value);
    int TotalDiamondsPick() const;
    void SetTotalDiamondsPick(int value);
    std::vector<bool> currentPlayer() const;
    void SetcurrentPlayer(const std::vector<bool>& value);
    std::vector<bool> _newDress() const;
    void Set_newDress(const std::vector<bool>& value);

protected:
    // Claims data, or destroys this object when another instance already holds it.
    void Awake() override;

private:
    std::string BuyPlayer = "Owned";
    std::string BuyDress = "OwnedDresses";
    std::string lastDay = "LastDay";
    std::string isChallengeCompletePrefs = "isChallengeCompletePrefs";
    std::string _currentAlphabetIndex = "_currentAlphabetIndex";
    std::string _IsAlphabetPick = "IsAlphabetPick";
    std::string GetCurrentChallenge = "GetCurrentDayChellengedPrefs";
    std::string latestDaySeen = "LatestDaySeen";
    std::string latestDayDropped = "LatestDayDropped";
};
