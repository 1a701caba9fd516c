#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"
#include "game/screens/menus/PurchaseConfirm.h"

// The screen after a crash, made afresh for every game over as a popup over the run's HUD.
// It offers a revive for coins (the price doubles with each game over of a run) or for a
// video during a five-second countdown, then shows the final panel, or first the high-score
// panel after a new best. Every fifth game over the rate-us prompt interrupts the offer.
// Built by GameOverPannelScreen() in content/screens/GameOverScreen.cpp.
class GameOverPannel : public BaseMenu {
public:
    static constexpr int kCountdownSeconds = 5;

    engine::Ref<engine::GameObject> rewardedpopups;
    engine::Ref<engine::GameObject> revivepopups;
    engine::Ref<engine::GameObject> videoAdsPopUp;
    engine::Ref<engine::GameObject> saveMePanel;
    engine::Ref<engine::GameObject> Coin2XBtn;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> notEnoughCoin;
    engine::Ref<engine::GameObject> rateUsPop;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> saveCoinText;
    // The save-me button and its words: greyed with the missing coins when short.
    engine::Ref<engine::Button> saveMeButton;
    engine::Ref<engine::Text> saveMeLabel;
    // Asks before a dear revive; the countdown waits for the answer.
    engine::Ref<PurchaseConfirm> confirm;
    engine::Ref<engine::Text> savemetotalCoinText;
    engine::Ref<engine::Text> timerText;
    bool saveMeCheck = false;  // a revive has started for this game over
    engine::Ref<engine::Button> doubleCoins;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> popup2xLoading;
    // Drawn around the countdown number; its scale follows the time left.
    engine::Ref<engine::GameObject> countdownRing;
    // The final panel's best score.
    engine::Ref<engine::Text> bestText;
    // The selected character's figure on this screen, by index.
    std::vector<engine::Ref<engine::GameObject>> characterFigures;

    static engine::Ref<GameOverPannel> Instance();

    // The design event of a finished run's score.
    static std::string DistanceEvent(int score);

    // Revive for coins.
    void SaveCallBack();
    // No revive: straight on to what the end of the countdown shows.
    void SaveMeNoThanks();
    // 0 asks for a revive video next, 1 for double coins; time stops while the offer is open.
    void RewardedBtnClick(int rewardNo);
    void OnRewardedVideoShowAd();
    void ShowRewardedVideoFinally();
    // A watched video pays the reward chosen last.
    void onRewardedVideoCompleted();
    void RewardAfterVideo();
    void OnCrossClicked();
    // Free revives.
    void RUNAGAIN();
    void ContinioueInGameCallBack();
    void rateUsYesCallBack();
    void rateUsNoCallBack();
    void HomeCallBack();
    // Plays the run just ended again from its record; the game comes back at the main menu.
    void WatchLastRun();
    // Shows the loading overlay with its double-coins offer; answering it starts the next run.
    void ReStart();
    // Starts the next run after 5 s behind the loading overlay.
    void OnNoButtonClicked();
    void onRewarded2xClciked();
    // The HUD has paid a double-coins video: the labels follow, and on the restart's
    // loading overlay the next run starts.
    void Rewarded2xRewarded();
    void disableAdsPopUp();

    // Seconds left on the countdown, whole seconds as shown.
    int countdownShown() const { return shownSeconds; }

protected:
    void Start() override;
    void Update() override;

private:
    void GameOverCallBack();
    engine::Coroutine WaitTimer();
    void CountdownOver();
    void ShowFinalPanel();
    void ShowHighScorePanel();
    void gameOverPannelFunc();
    void wait();
    void wait1();
    void HidePopUp();
    void PayRevive();
    void ShowSaveMePrice();
    void AnswerRateUs();
    void PrepareRevive(bool resetRewardMode, bool collisionsOff);
    void PlayerSaveFunc();
    void AfterHomeClicked();
    void PayCoinDoubling(float showDelay);
    engine::Coroutine AfterLoadingCallbackEvents();
    void KeepHighScore() const;
    void KeepRun() const;
    int Score() const;

    static engine::Ref<GameOverPannel> instance;

    int CheckRewardIndex = 0;
    int shownSeconds = 0;
    float ringLeft = 0.0f;  // seconds of game time left on the countdown
    bool coinsDoubled = false;  // the double-coins reward pays once per game over
};
