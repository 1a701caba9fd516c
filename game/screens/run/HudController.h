#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// The screen of a run: the start countdown, pause and resume, the power bars, the unicorn
// badge, the tutorial pictures, the loading overlay and the double-coins offer. It also
// starts the run when the countdown ends and drops a letter or a power-up ahead of the runner
// every 15 s.
class HudController : public BaseMenu {
public:
    // Bars of the timed powers by index: 0 magnet, 2 double coins, 3 jetpack, 4 double score.
    std::vector<engine::Ref<engine::Image>> fillBar;
    engine::Ref<engine::Image> doubleTapPowerBar;
    engine::Ref<engine::GameObject> doubleTapPower;
    engine::Ref<engine::GameObject> doubleTapSpriteAnim;
    // Banners shown for a moment when double coins, double score or the magnet starts.
    engine::Ref<engine::GameObject> text2x;
    engine::Ref<engine::GameObject> textdoubleScore;
    engine::Ref<engine::GameObject> magnetText;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> doubleTapGamePlayIcon;
    engine::Ref<engine::GameObject> numberofUnicornIcon;  // carries a FadeTransition
    engine::Ref<engine::GameObject> dailyChallengePopUp;
    // Pause-panel content: the countdown once today's word is complete, the word otherwise.
    engine::Ref<engine::GameObject> pauseTimer;
    engine::Ref<engine::GameObject> wordPannel;
    // Holder of each bar, same indexes as fillBar.
    std::vector<engine::Ref<engine::GameObject>> powerUp;
    engine::Ref<engine::GameObject> score2X;
    engine::Ref<engine::Text> unicronPurchaseNo;
    // In the order the tutorial shows them.
    std::vector<engine::Ref<engine::Image>> tutorialImages;
    // Its parent is the countdown panel.
    engine::Ref<engine::Text> countDownText;
    int countDownValue = 3;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> popup2xLoading;

    // Index of the next tutorial picture; 0 when the countdown ends.
    static int counter;
    // True while the run is not paused (set when a run's HUD starts and on resume).
    static bool onPause;

    // Each text the countdown shows, in order, for whoever follows the run (the report).
    engine::Event<const std::string&> countdownShown;

    static engine::Ref<HudController> Instance();

    // Places the day's next letter, or else a power-up, 200 ahead of the camera in a random lane.
    void PowerUpCreate();

    // Power bars: each removes `amount` from its bar, or hides the bar once it is empty.
    void ShowMagnetPowerUpBar(float amount);
    void ShowDoubleCoinsPowerUpBar(float amount);
    void ShowDoubleScorePowerUpBar(float amount);
    void ShowFlyingPowerUpBar(float amount);
    void ShowDoubleTapPowerUpBar(float amount);

    // The unicorn run took a hit: back on foot, collisions off for a second.
    void DoubleTapSavePlayer();
    // A double tap without unicorn charges shows the charge badge for a moment.
    void DoubleTapBuyerPopUpActive();

    // Tutorial pictures. Showing the last one marks the tutorial done and starts the track.
    void Tutorial(int val);
    void DeactiveTutorialImages(int val);

    void PauseCallBack();
    void ResumeCallBack();
    void HomeCallBack();
    void ReStart();
    // Starts the next run after 5 s behind the loading overlay.
    void OnNoButtonClicked();
    void onRewarded2xClciked();
    // A watched double-coins video pays here.
    void Rewarded2xRewarded();
    void interstatial_call_ad();

    // Resuming counts 3, 2, 1 in real time before the runner moves.
    static constexpr int kResumeCountdown = 3;
    static constexpr float kResumeTickSeconds = 0.7f;
    static constexpr float kResumeSeconds = kResumeCountdown * kResumeTickSeconds;

    // Seconds the double-tap hint stays at the start of a run.
    static constexpr float kDoubleTapHintSeconds = 5.0f;
    void DisableDoubleTapIcon();

protected:
    // The run start: music, view distance, fog, and the countdown.
    void Start() override;
    // Once the run has ended there is nothing to pause until a revive brings it back.
    void Update() override;
    // A window that loses focus mid-run pauses it, as the pause button would, and the run
    // waits for Resume when the window comes back.
    void OnApplicationPause(bool paused) override;

private:
    static void RefreshBanner();
    void CountDown();
    void gameStartAfterCountDown();
    void BlinkNumberOfUnicorns();
    void HideNumberofUnicorn();
    void HideDoubleTapIcon();
    void PlayerCollider();
    void TimeScale();
    void Interactible();
    void AfterHomeClicked();
    engine::Coroutine AfterLoadingCallbackEvents();
    engine::Coroutine ResumeCountdown();
    static constexpr float kWarningSeconds = 2.0f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kBlinkAlpha = 0.3f;
    static void WarnOfTheEnd(engine::Image& bar, float fillBefore, float amount);
    static void ShrinkBar(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::GameObject>& holder,
                          float amount);

    static engine::Ref<HudController> instance;

    float tempSpeed = 0.0f;  // the runner's speed before the pause
    float paceBeforePause = 1.0f;  // the time scale to resume at: a tutorial lesson runs slowed
    bool runEnded_ = false;
};
