#pragma once

#include <string>

#include "engine/core/Component.h"

// The player's lasting statistics. Nothing is kept here: every property reads and writes
// the preferences store at once, and reading a missing key first stores its default.
class GameStats : public engine::Behaviour {
public:
    // An upgrade has six levels; its stored bar fills this much per level.
    static constexpr int kUpgradeLevels = 6;
    static constexpr float kUpgradeBarStep = 0.167f;
    static constexpr const char* kHighScoreKey = "highScore";

    // A negative stored balance or count (coins, best score, charges, clicks) reads as 0.
    int CoinsCount() const;
    void SetCoinsCount(int value);
    // Earned or spent coins; the balance saturates instead of wrapping and never goes below 0.
    void AddCoins(int amount);
    int HighScore() const;
    void SetHighScore(int value);
    int PlayerSelect() const;
    void SetPlayerSelect(int value);
    int UnicornPurchase() const;
    void SetUnicornPurchase(int value);

    float Magnet_Value() const;
    void SetMagnet_Value(float value);
    float JetFlying_Value() const;
    void SetJetFlying_Value(float value);
    float DoubleCoins_Value() const;
    void SetDoubleCoins_Value(float value);
    float DoubleScore_Value() const;
    void SetDoubleScore_Value(float value);

    int VALIDBuyMagnetCoins() const;
    void SetVALIDBuyMagnetCoins(int value);
    int VALIDBuyFlyingJetCoins() const;
    void SetVALIDBuyFlyingJetCoins(int value);
    int VALIDBuyDoubleCoinsDis() const;
    void SetVALIDBuyDoubleCoinsDis(int value);
    int VALIDBuyDoubleScoreDis() const;
    void SetVALIDBuyDoubleScoreDis(int value);

    int MagnetPowerUpClickCount() const;
    void SetMagnetPowerUpClickCount(int value);
    int DoubleCoinPowerUpClickCount() const;
    void SetDoubleCoinPowerUpClickCount(int value);
    int DoubleScorePowerUpClickCount() const;
    void SetDoubleScorePowerUpClickCount(int value);
    int JetPowerUpClickCount() const;
    void SetJetPowerUpClickCount(int value);

    // "True" or "False".
    std::string IsSoundOn() const;
    void SetIsSoundOn(const std::string& value);

    int FirstTimeDoubleTapPower() const;
    void SetFirstTimeDoubleTapPower(int value);
    int FirstTimeDoubleTapIconShow() const;
    void SetFirstTimeDoubleTapIconShow(int value);
    // 0 open, 1 completed and reward waiting, 2 reward collected.
    int RewardDailyChallenge() const;
    void SetRewardDailyChallenge(int value);
    // Completed daily challenges in a row, 0 to 7.
    int GetRewardDailyChallenge() const;
    void SetGetRewardDailyChallenge(int value);
};
