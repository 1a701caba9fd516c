/*
 * Getters read the store through ReadInt, ReadCount or ReadFloat, while the plain setters write
 * the given value unchecked, so a bad value is dealt with when it is read, not when it is saved.
 * Because those readers create missing keys, even a const getter can change the store. Two getters
 * do more than read: PlayerSelect replaces a selection that cannot be used, and
 * DoubleScorePowerUpClickCount works out a missing count from the upgrade bar. AddCoins is the one
 * writer that builds on the stored value.
 */
#include "game/progress/GameStats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/CharacterOwnership.h"
#include "game/progress/Saturating.h"

using engine::PlayerPrefs;

namespace {

// The persisted format of the player's progress: these keys must never change.
constexpr const char* kCoins = "coins";
constexpr const char* kPlayerSelect = "playerSelect";
constexpr const char* kUnicornPurchase = "unicornpurchase";
constexpr const char* kMagnetValue = "magnetValue";
constexpr const char* kJetValue = "jetValue";
constexpr const char* kDoubleCoinValue = "doubleCoinValue";
constexpr const char* kDoubleScoreValue = "doubleScoreValue";
constexpr const char* kValidBuyMagnetCoins = "validBuyMagnetCoins";
constexpr const char* kValidBuyFlyingJetCoins = "validBuyFlyingJetCoins";
constexpr const char* kValidBuyDoubleCoinsDis = "validBuyDoubleCoinsDis";
constexpr const char* kValidBuyDoubleScoreDis = "validBuyDoubleScoreDis";
constexpr const char* kMagnetClicks = "magnetpowerupclickCount";
constexpr const char* kDoubleCoinClicks = "doublecoinpowerupclickcount";
// A missing key has a meaning here: DoubleScorePowerUpClickCount takes it as the sign to derive
// the count, so a default must not be stored under it first.
constexpr const char* kDoubleScoreClicks = "doublescorepowerupclickcount";
constexpr const char* kJetClicks = "jetpowerupclickcount";
constexpr const char* kIsSoundOn = "issoundon";
constexpr const char* kFirstTimeDoubleTapPower = "firstTimeDoubleTapPower";
constexpr const char* kFirstTimeDoubleTapIconShow = "firsttimeDoubleTapIconShow";
constexpr const char* kRewardDailyChallenge = "rewardDailyChallenge";
constexpr const char* kGetRewardDailyChallenge = "getRewardDailyChallenge";

// The first read creates the key, so HasKey is true from then on. Code that treats a missing key
// specially has to test for it before calling this.
int ReadInt(const char* key) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    return PlayerPrefs::GetInt(key);
}

// A count never goes below 0, whatever was stored.
int ReadCount(const char* key) { return std::max(ReadInt(key), 0); }

// The upgrade bars store an int 0 when absent; reading that int as a float gives 0.
float ReadFloat(const char* key) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    return PlayerPrefs::GetFloat(key);
}

}  // namespace

// A negative balance reads as 0 but stays in the store until the next write.
int GameStats::CoinsCount() const { return ReadCount(kCoins); }
void GameStats::SetCoinsCount(int value) { PlayerPrefs::SetInt(kCoins, value); }
// Spending more than the balance is not refused: with 30 coins, adding -50 stores 0 and the caller
// is not told. A stored -20 counts as 0 first, so adding 50 gives 50, not 30.
void GameStats::AddCoins(int amount) { SetCoinsCount(SaturatingAdd(CoinsCount(), amount)); }
// The mission goals read this same key straight from the store, so it must stay an int under
// kHighScoreKey.
int GameStats::HighScore() const { return ReadCount(kHighScoreKey); }
// Replaces the old score without comparing, so the caller must make sure the new one is higher.
void GameStats::SetHighScore(int value) { PlayerPrefs::SetInt(kHighScoreKey, value); }
// A selection outside the four characters, or of one not bought, would leave the runner
// without a model in every later run; it is put back to the free character once.
int GameStats::PlayerSelect() const {
    // ReadInt rather than ReadCount: a stored -1 must arrive as -1 to be logged and replaced,
    // where a clamp would hide it as 0.
    const int selected = ReadInt(kPlayerSelect);
    // The range tests come first, so ownership is asked only for an index that names a character.
    if (selected >= 0 && selected < kCharacterCount && IsCharacterOwned(selected)) return selected;
    engine::Log::Warning("stored playerSelect " + std::to_string(selected) + " is not an owned character; using 0");
    PlayerPrefs::SetInt(kPlayerSelect, 0);
    return 0;
}
// Stores any index; the checks happen at the next PlayerSelect call.
void GameStats::SetPlayerSelect(int value) { PlayerPrefs::SetInt(kPlayerSelect, value); }
int GameStats::UnicornPurchase() const { return ReadCount(kUnicornPurchase); }
void GameStats::SetUnicornPurchase(int value) { PlayerPrefs::SetInt(kUnicornPurchase, value); }

// The bar values come back without any clamp, so code that needs a range must bound them itself,
// as DoubleScorePowerUpClickCount does.
float GameStats::Magnet_Value() const { return ReadFloat(kMagnetValue); }
void GameStats::SetMagnet_Value(float value) { PlayerPrefs::SetFloat(kMagnetValue, value); }
float GameStats::JetFlying_Value() const { return ReadFloat(kJetValue); }
void GameStats::SetJetFlying_Value(float value) { PlayerPrefs::SetFloat(kJetValue, value); }
float GameStats::DoubleCoins_Value() const { return ReadFloat(kDoubleCoinValue); }
void GameStats::SetDoubleCoins_Value(float value) { PlayerPrefs::SetFloat(kDoubleCoinValue, value); }
float GameStats::DoubleScore_Value() const { return ReadFloat(kDoubleScoreValue); }
void GameStats::SetDoubleScore_Value(float value) { PlayerPrefs::SetFloat(kDoubleScoreValue, value); }

// Unlike the click counts, these four values use ReadInt, so a negative stored number reaches the
// caller unchanged.
int GameStats::VALIDBuyMagnetCoins() const { return ReadInt(kValidBuyMagnetCoins); }
void GameStats::SetVALIDBuyMagnetCoins(int value) { PlayerPrefs::SetInt(kValidBuyMagnetCoins, value); }
int GameStats::VALIDBuyFlyingJetCoins() const { return ReadInt(kValidBuyFlyingJetCoins); }
void GameStats::SetVALIDBuyFlyingJetCoins(int value) { PlayerPrefs::SetInt(kValidBuyFlyingJetCoins, value); }
int GameStats::VALIDBuyDoubleCoinsDis() const { return ReadInt(kValidBuyDoubleCoinsDis); }
void GameStats::SetVALIDBuyDoubleCoinsDis(int value) { PlayerPrefs::SetInt(kValidBuyDoubleCoinsDis, value); }
int GameStats::VALIDBuyDoubleScoreDis() const { return ReadInt(kValidBuyDoubleScoreDis); }
void GameStats::SetVALIDBuyDoubleScoreDis(int value) { PlayerPrefs::SetInt(kValidBuyDoubleScoreDis, value); }

int GameStats::MagnetPowerUpClickCount() const { return ReadCount(kMagnetClicks); }
void GameStats::SetMagnetPowerUpClickCount(int value) { PlayerPrefs::SetInt(kMagnetClicks, value); }
int GameStats::DoubleCoinPowerUpClickCount() const { return ReadCount(kDoubleCoinClicks); }
void GameStats::SetDoubleCoinPowerUpClickCount(int value) { PlayerPrefs::SetInt(kDoubleCoinClicks, value); }
// Double score once counted its purchases in the double-coins counter; a store from then
// starts its own count from the levels its bar shows.
int GameStats::DoubleScorePowerUpClickCount() const {
    // This test has to run before ReadCount, which would store 0 for the missing key and lose the
    // levels already bought.
    if (!PlayerPrefs::HasKey(kDoubleScoreClicks)) {
        const float levels = DoubleScore_Value() / kUpgradeBarStep;
        // NaN would pass through clamp unchanged and has no usable rounding, so a value that is
        // not finite counts as no levels. The clamp keeps the result between 0 and kUpgradeLevels.
        const float bought = std::isfinite(levels) ? std::clamp(levels, 0.0f, static_cast<float>(kUpgradeLevels)) : 0.0f;
        // Rounding, not truncation: a bar of 0.5 gives 0.5 / 0.167 = 2.99, which must count as 3
        // levels. Once stored, the count no longer follows the bar.
        PlayerPrefs::SetInt(kDoubleScoreClicks, static_cast<int>(std::lround(bought)));
    }
    return ReadCount(kDoubleScoreClicks);
}
void GameStats::SetDoubleScorePowerUpClickCount(int value) { PlayerPrefs::SetInt(kDoubleScoreClicks, value); }
int GameStats::JetPowerUpClickCount() const { return ReadCount(kJetClicks); }
void GameStats::SetJetPowerUpClickCount(int value) { PlayerPrefs::SetInt(kJetClicks, value); }

std::string GameStats::IsSoundOn() const {
    // Sound starts switched on. The setting is kept as text, and the setter takes any string, so
    // callers must write exactly the two spellings the header gives.
    if (!PlayerPrefs::HasKey(kIsSoundOn)) PlayerPrefs::SetString(kIsSoundOn, "True");
    return PlayerPrefs::GetString(kIsSoundOn);
}
void GameStats::SetIsSoundOn(const std::string& value) { PlayerPrefs::SetString(kIsSoundOn, value); }

int GameStats::FirstTimeDoubleTapPower() const { return ReadInt(kFirstTimeDoubleTapPower); }
void GameStats::SetFirstTimeDoubleTapPower(int value) { PlayerPrefs::SetInt(kFirstTimeDoubleTapPower, value); }
int GameStats::FirstTimeDoubleTapIconShow() const { return ReadInt(kFirstTimeDoubleTapIconShow); }
void GameStats::SetFirstTimeDoubleTapIconShow(int value) { PlayerPrefs::SetInt(kFirstTimeDoubleTapIconShow, value); }
int GameStats::RewardDailyChallenge() const { return ReadInt(kRewardDailyChallenge); }
void GameStats::SetRewardDailyChallenge(int value) { PlayerPrefs::SetInt(kRewardDailyChallenge, value); }
// Despite its name this is not the getter of RewardDailyChallenge: it has its own key and holds
// the streak, not the state. The range of the streak is not enforced here.
int GameStats::GetRewardDailyChallenge() const { return ReadInt(kGetRewardDailyChallenge); }
void GameStats::SetGetRewardDailyChallenge(int value) { PlayerPrefs::SetInt(kGetRewardDailyChallenge, value); }
