/*
 * Gives the game's saved progress typed getters and setters over the preferences. No value is
 * cached here: a getter reads the store each time and supplies the default for an entry never
 * written. Plain numbers go straight to PlayerPrefs, flags and boolean arrays through BoolPrefs.
 * The setters store what they are given without checking it.
 */
#include "game/progress/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/BoolPrefs.h"

using engine::PlayerPrefs;

engine::Ref<DataManager> DataManager::data;

void DataManager::Awake() {
    // The first instance stays; a later one, such as a copy from a reloaded scene, removes its
    // whole game object and not just this component.
    if (data) {
        engine::Destroy(gameObject());
    } else {
        data = this;
    }
}

int DataManager::LastDayPlay() const { return PlayerPrefs::GetInt(lastDay, 0); }
void DataManager::SetLastDayPlay(int value) { PlayerPrefs::SetInt(lastDay, value); }
bool DataManager::isChallengeComplete() const { return BoolPrefs::GetBool(isChallengeCompletePrefs, false); }
void DataManager::SetisChallengeComplete(bool value) { BoolPrefs::SetBool(isChallengeCompletePrefs, value); }
int DataManager::currentAlphabetIndex() const { return PlayerPrefs::GetInt(_currentAlphabetIndex, 0); }
void DataManager::SetcurrentAlphabetIndex(int value) { PlayerPrefs::SetInt(_currentAlphabetIndex, value); }
// Empty until a first array is stored, since the length defaults to 0; check the size before
// indexing.
std::vector<bool> DataManager::IsAlphabetPick() const { return BoolPrefs::GetBoolArray(_IsAlphabetPick); }
void DataManager::SetIsAlphabetPick(const std::vector<bool>& value) { BoolPrefs::SetBoolArray(_IsAlphabetPick, value); }
// The default is -1 because 0 is a usable index; it means that no challenge has been stored yet.
int DataManager::GetTodaysChallengedIndex() const { return PlayerPrefs::GetInt(GetCurrentChallenge, -1); }
void DataManager::SetGetTodaysChallengedIndex(int value) { PlayerPrefs::SetInt(GetCurrentChallenge, value); }
int DataManager::LatestDaySeen() const { return PlayerPrefs::GetInt(latestDaySeen, 0); }
void DataManager::SetLatestDaySeen(int value) { PlayerPrefs::SetInt(latestDaySeen, value); }
int DataManager::LatestDayDropped() const { return PlayerPrefs::GetInt(latestDayDropped, 0); }
void DataManager::SetLatestDayDropped(int value) { PlayerPrefs::SetInt(latestDayDropped, value); }

// Defaults to 1, so music is on for a player who has never changed the setting.
int DataManager::MusicIsOn() const { return PlayerPrefs::GetInt("Music", 1); }
void DataManager::SetMusicIsOn(int value) { PlayerPrefs::SetInt("Music", value); }
// A balance is replaced, not added to. To add 30 coins to 120, a caller reads 120 and passes 150.
int DataManager::TotalCoins() const { return PlayerPrefs::GetInt(totalCoins, 0); }
void DataManager::SetTotalCoins(int value) { PlayerPrefs::SetInt(totalCoins, value); }
int DataManager::TotalScore() const { return PlayerPrefs::GetInt(Total_score, 0); }
void DataManager::SetTotalScore(int value) { PlayerPrefs::SetInt(Total_score, value); }
// The key is held in the member bestDistance; BestDistance() further down uses the literal "BD".
int DataManager::BestScore() const { return PlayerPrefs::GetInt(bestDistance, 0); }
void DataManager::SetBestScore(int value) { PlayerPrefs::SetInt(bestDistance, value); }
int DataManager::FirstTimePlay() const { return PlayerPrefs::GetInt("FTP", 0); }
void DataManager::SetFirstTimePlay(int value) {
    // Written once: after a first call with 1, a later call with 0 changes nothing. A stored 0
    // counts as present too, so it also blocks later values.
    if (!PlayerPrefs::HasKey("FTP")) PlayerPrefs::SetInt("FTP", value);
}
// The lifetime figures don't add up by themselves; the setters overwrite, so the caller passes the
// new total.
int DataManager::LifeTimeCoins() const { return PlayerPrefs::GetInt("LTC", 0); }
void DataManager::SetLifeTimeCoins(int value) { PlayerPrefs::SetInt("LTC", value); }
int DataManager::LifeTimeDistance() const { return PlayerPrefs::GetInt("LTD", 0); }
void DataManager::SetLifeTimeDistance(int value) { PlayerPrefs::SetInt("LTD", value); }
int DataManager::GamesPlayed() const { return PlayerPrefs::GetInt("GP", 0); }
void DataManager::SetGamesPlayed(int value) { PlayerPrefs::SetInt("GP", value); }
int DataManager::BestDistance() const { return PlayerPrefs::GetInt("BD", 0); }
void DataManager::SetBestDistance(int value) { PlayerPrefs::SetInt("BD", value); }
int DataManager::HighestCoins() const { return PlayerPrefs::GetInt("HCs", 0); }
void DataManager::SetHighestCoins(int value) { PlayerPrefs::SetInt("HCs", value); }
int DataManager::RedDiamonds() const { return PlayerPrefs::GetInt("RedDiamonds", 0); }
void DataManager::SetRedDiamonds(int value) { PlayerPrefs::SetInt("RedDiamonds", value); }
int DataManager::TotalDiamondsPick() const { return PlayerPrefs::GetInt("TotalDiamonds", 0); }
void DataManager::SetTotalDiamondsPick(int value) { PlayerPrefs::SetInt("TotalDiamonds", value); }
// Like the other arrays, written as a whole: the setter stores a new length and all elements in
// one commit, so a caller changing one entry reads the array, edits it and passes all of it back.
std::vector<bool> DataManager::currentPlayer() const { return BoolPrefs::GetBoolArray(BuyPlayer); }
void DataManager::SetcurrentPlayer(const std::vector<bool>& value) { BoolPrefs::SetBoolArray(BuyPlayer, value); }
std::vector<bool> DataManager::_newDress() const { return BoolPrefs::GetBoolArray(BuyDress); }
void DataManager::Set_newDress(const std::vector<bool>& value) { BoolPrefs::SetBoolArray(BuyDress, value); }
