#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/CoinCountUp.h"
#include "game/screens/menus/PurchaseConfirm.h"
#include "game/screens/menus/ShopSteps.h"

class GameStats;

// The power-up store: coins buy up to six levels of longer magnet, jetpack, double coins
// and double score. Levels and prices are kept through GameStats; the bought seconds go
// under one float key per power-up, which the power-up manager reads at every pickup.
// A video pays 200 free coins, stored at once and counted up 10 at a time.
class StoreManagers : public BaseMenu {
public:
    enum class PowerUp : int { Magnet, Jetpack, DoubleCoins, DoubleScore };
    static constexpr int kLevels = GameStats::kUpgradeLevels;
    static constexpr float kLevelStep = GameStats::kUpgradeBarStep;  // a bar's fill per level

    // Prices of levels 1 to 6, shared by all four power-ups.
    int firstpowerClick = 0;
    int secondPowerClick = 0;
    int thirdPowerClick = 0;
    int FourthPowerClick = 0;
    int fivethPowerClick = 0;
    int sixthPowerClick = 0;
    // Seconds one level adds to each power-up.
    float magnetStep = 1.0f;
    float flyingStep = 2.0f;
    float doubleCoinsStep = 2.0f;
    float doubleScoreStep = 2.0f;

    engine::Ref<engine::Image> fireBar;
    engine::Ref<engine::Image> MagnetBar;
    engine::Ref<engine::Image> DoubleCoinsBar;
    engine::Ref<engine::Image> DoubleScoreBar;
    engine::Ref<engine::GameObject> storeImage;
    engine::Ref<engine::GameObject> rewardedPopup;
    engine::Ref<engine::Text> magnetCoinText;
    engine::Ref<engine::Text> doubleCoinText;
    engine::Ref<engine::Text> jetCoinText;
    // Every card shows its price, double score's too.
    engine::Ref<engine::Text> doubleScoreCoinText;
    // The seconds the next level adds ("+3 s"), or that the bar is full.
    engine::Ref<engine::Text> magnetSecondsText;
    engine::Ref<engine::Text> jetSecondsText;
    engine::Ref<engine::Text> doubleCoinSecondsText;
    engine::Ref<engine::Text> doubleScoreSecondsText;
    // Greyed out once their bar is full.
    engine::Ref<engine::Button> magnetBuyButton;
    engine::Ref<engine::Button> jetBuyButton;
    engine::Ref<engine::Button> doubleCoinBuyButton;
    engine::Ref<engine::Button> doubleScoreBuyButton;
    // The video offer beside a buy button the balance cannot pay.
    engine::Ref<engine::GameObject> magnetEarnMore;
    engine::Ref<engine::GameObject> jetEarnMore;
    engine::Ref<engine::GameObject> doubleCoinEarnMore;
    engine::Ref<engine::GameObject> doubleScoreEarnMore;
    // Asks before a dear upgrade.
    engine::Ref<PurchaseConfirm> confirm;
    std::array<engine::Ref<engine::Text>, 2> lifeTimecoins;
    engine::Ref<engine::GameObject> notEnoughCoin;
    engine::Ref<engine::GameObject> doneParticle;
    CoinCountUp countUp{kRewardCountStep};
    engine::Ref<engine::Text> storeTotalCoinsText;
    engine::Ref<engine::Image> watchvideo;

    // Levels bought (0 to 6, read from the bar's fill), the stored next price and the
    // bought seconds of a power-up, as the store keeps them.
    static int LevelOf(const GameStats& stats, PowerUp powerUp);
    static int NextPriceOf(const GameStats& stats, PowerUp powerUp);
    // The purchases that price the next level (double coins and double score share them),
    // and the price they lead to among the six level prices.
    static int PurchasesOf(const GameStats& stats, PowerUp powerUp);
    static int PriceAfter(int purchases, const std::array<int, kLevels>& prices);
    static float ExtraSecondsOf(PowerUp powerUp);
    static std::string ExtraSecondsKey(PowerUp powerUp);

    void UpdatePowerUps();
    void BuyMagnet();
    void BuyFlyingJet();
    void BuyDoubleCoins();
    void BuyDoubleScore();
    void StoreShowCallBack();
    void CrossStoreShowCallBack();
    void FreeVideoButtonClick();
    void ShowVideoAds();
    void RewardAfterVideo();
    void RewardedVideoComplete();
    void CloseStoreCallBack();
    void HomeCallBack();
    void CharacterSelectCallBack();
    void PopupSound();

protected:
    void Start() override;
    // The balance may have changed on another screen.
    void MenuWillAppear() override { UpdatePowerUps(); }

private:
    struct Row;
    static const Row& RowOf(PowerUp powerUp);

    void Buy(PowerUp powerUp);
    void Upgrade(PowerUp powerUp);
    void ShowRows(GameStats& stats);
    void ShowRow(PowerUp powerUp, GameStats& stats);
    std::array<int, kLevels> LevelPrices() const;
    void ShowBalance(int coins);
    void ShowPopUp();
    void DoneParticleEffect();
    void doneParticleOff();
    void CoinsAnimation();
};
