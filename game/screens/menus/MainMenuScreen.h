#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Transitions.h"
#include "game/flow/BaseMenu.h"
#include "game/screens/menus/CoinCountUp.h"

// The screen between runs: balance, best score and unicorn charges, the selected character
// on the track, Play through the loading overlay with its double-coins offer, free coins
// for a video with the coin burst, the sound switch, the side menu, the consent popup, and
// the doors to the store, characters, missions, daily challenge and unicorn charges.
// Built by MainMenu() in content/screens/MainMenu.cpp.
class MainMenuScreen : public BaseMenu {
public:
    static constexpr int kBurstPictures = 20;
    static constexpr int kBurstStep = 10;  // coins per step of the burst
    // A free-coins video pays a step for every picture and one more.
    static constexpr int kFreeCoinsReward = (kBurstPictures + 1) * kBurstStep;

    std::vector<engine::Ref<engine::Text>> lifeTimecoins;  // [0] balance, [1] best score
    std::vector<engine::Ref<engine::MoveTransition>> btns;  // the side menu's buttons
    engine::Ref<engine::Image> _SoundImage;
    engine::Ref<engine::Image> _SoundImage1;
    engine::Sprite _SoundOffSprite;
    engine::Sprite _SoundOnSprite;
    engine::Ref<engine::GameObject> mainitmes;
    std::vector<engine::Ref<engine::GameObject>> mainMenuCharacters;  // by character index
    engine::Ref<engine::GameObject> missionBtn;         // carries the ScaleTransition that pulses
    engine::Ref<engine::GameObject> dailyChallengeBtn;  // the same
    engine::Ref<engine::GameObject> missionCompleteSplash;
    engine::Ref<engine::GameObject> doneParticle;
    engine::Ref<engine::Text> unicornPurchaseNo;
    engine::Ref<engine::GameObject> SettingsPopup;  // the side menu's privacy popup
    engine::Ref<engine::GameObject> trackingChoicesButton;  // on it while tracking is not accepted
    engine::Ref<engine::GameObject> trackingConsent;  // the consent screen it opens
    engine::Ref<engine::GameObject> GDPRPopup;
    engine::Ref<engine::GameObject> AccetptButton;
    engine::Ref<engine::GameObject> AfterAccetpt;
    engine::Ref<engine::GameObject> OkButton;
    engine::Ref<engine::GameObject> AfterOk;
    engine::Ref<engine::Image> rewardImageAfterVideoCompleted;
    int counter = 0;  // steps of the burst shown so far, kBurstStep each
    CoinCountUp countUp{kBurstStep};  // the balance the burst shows
    std::vector<engine::Ref<engine::Image>> coinsAnimationImages;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> popup2xLoading;
    engine::Ref<engine::GameObject> bestRunsPanel;

    static engine::Ref<MainMenuScreen> Instance();

    void PlayButtonClicked();
    // Declines the double-coins offer; the run starts a moment later.
    void NoButtonClicked();
    // Asks for the double-coins video. The run starts a moment later whether or not a
    // video shows or pays, so the overlay never traps the player.
    void onRewarded2xClciked();
    // The double-coins video paid: the game-over screen doubles the run's coins.
    void Rewarded2xRewarded();

    void RewardedBtnClick();
    void ShowRewardedVideoFinally();
    // The free-coins video paid: stores the coins and shows the reward popup.
    void onRewardedVideoCompleted();
    void RewardAfterVideo();
    // Starts the coin burst that shows the stored free coins reaching the balance.
    void EarnCoinPanelAcceptButton();

    void MenuBtnCallBack();
    void Setting();
    void Sound();
    void OnWithdrawButtonClicked();
    void OnTrackingChoicesClicked();
    // Withdraws the consent to personalised ads, an accepted tracking consent with it.
    void OnSettingsYesClicked();
    void OnSettingsNoClicked();
    void OnConsentAccepted();
    void OnConsentConfirmed();

    void CharacterSelectCallBack();
    void StoreCallBack();
    void MissionsBtnCallBack();
    void DailyChallengeBtnCallBack();
    void DoubleTapPowerCallBack();
    void LikeBtnCallBack();
    void MoreGamesBtnCallBack();
    // Opens the board of best runs.
    void LeaderBordCall();

    // Shows new totals; the popups and panels over the menu call these.
    void ShowCoins(int coins);
    void ShowCharges(int charges);
    // Starts or stops the missions button's pulse and its splash.
    void SetMissionPulse(bool waiting);
    // The reward burst over the menu, off again a moment later.
    void ShowDoneParticle();

    bool soundOn() const { return _soundOn; }
    bool sideMenuOpen() const { return isOn; }
    // The play offer is answered and the run starts in a moment.
    bool runStarting() const { return IsInvoking(&MainMenuScreen::HideLoading); }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void HideLoading();
    void GameStartAfterAnim();
    void CoinsAnimation();
    void DisableDoneParticle();
    void RequestVideo(int mode);
    void ScheduleRun();
    void ShowSoundIcons();
    void ShowTotals();
    void ShowCharacter();
    void ShowPulses();
    void Open(ScreenState screen);

    static engine::Ref<MainMenuScreen> instance;

    bool isOn = false;
    bool _soundOn = true;
};
