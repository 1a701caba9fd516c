/*
 * Drives the screen of a run from its start countdown to the reload of the scene. Start arms a
 * repeating tick, and the tick that finds no number left hands over to gameStartAfterCountDown,
 * which sets the game state to Playing and schedules the badge, the hint and the drops. A pause
 * stores the runner's speed and the time scale, stops the runner at once and freezes time a second
 * later; the resume coroutine puts both values back. Leaving passes through OnNoButtonClicked,
 * which stores a better score and begins the wait for the next run. The power bars have no timer
 * here: callers pass the amount to take off.
 */
#include "game/screens/run/HudController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Transitions.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/menus/Timer.h"
#include "game/services/AdsManager.h"
#include "game/screens/run/GameOverPannel.h"
#include "game/services/CustomAnalytics.h"
#include "game/support/OptionalObjects.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"

int HudController::counter = 0;
bool HudController::onPause = false;
engine::Ref<HudController> HudController::instance;

namespace {

// Lies 20 beyond kDropAhead, so a drop placed 200 ahead is already within the camera's drawing
// range.
constexpr float kRunFarClipPlane = 220.0f;
constexpr float kDropAhead = 200.0f;   // power-ups land this far ahead of the camera
constexpr float kDropHeight = -1.2f;   // pickup roots sit below the ground; their looks float above
constexpr float kHighLetter = 3.8f;    // half the letters float at jump height
constexpr float kLowLetter = 0.099999905f;
constexpr float kGameplayMusicVolume = 0.7f;
constexpr int kScoreTriplingCharacter = 3;

// The selected character's model animation, when there is a runner.
engine::Ref<engine::Animation> RunnerClips() {
    // Null when the runner, its model or the model's Animation is missing, so callers test the
    // result before using it.
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    if (!runner || !runner->playerFBX) return nullptr;
    return runner->playerFBX->GetComponent<engine::Animation>();
}

void PlayRunnerClip(const char* clip) {
    if (const engine::Ref<engine::Animation> clips = RunnerClips()) clips->Play(clip);
}

// Goes through the GamePlayManager's player object, not PlayerScript, and does nothing when a link
// of that chain is missing.
void SetRunnerCollisions(bool on) {
    const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (!gameplay || !gameplay->player) return;
    if (auto controller = gameplay->player->GetComponent<engine::CharacterController>()) controller->SetDetectCollisions(on);
}

}  // namespace

// Searches the scene as long as the cached reference is empty. The result can still be null when
// no HUD exists.
engine::Ref<HudController> HudController::Instance() {
    if (!instance) instance = engine::FindObjectOfType<HudController>();
    return instance;
}

void HudController::Start() {
    RefreshBanner();
    CustomAnalytics::logDesignEvent("GamePlayStarted");
    // Despite its name, true means the run is not paused. OnApplicationPause needs it true before
    // it will press the pause button.
    onPause = true;
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (sound && sound->mainMenu) sound->mainMenu->volume = 1.0f;
    if (const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance()) {
        if (gameplay->mainCanvas) gameplay->mainCanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        if (gameplay->mainCamera) gameplay->mainCamera->farClipPlane = kRunFarClipPlane;
    }
    if (sound) sound->Play_BGM(sound->bgm);
    // The first tick comes after 0.5 s and the others 1.2 s apart. From a value of 3 the texts
    // appear at 0.5, 1.7 and 2.9 s, and the run starts with the tick at 4.1 s.
    InvokeRepeating(&HudController::CountDown, 0.5f, 1.2f);
    // The badge shows during the countdown, so it tells the real count from the start.
    if (unicronPurchaseNo) unicronPurchaseNo->text = std::to_string(Stats().UnicornPurchase());
    // Writes the 0 once, so later reads find a key; Tutorial() turns it to 1 with the last
    // picture.
    if (!engine::PlayerPrefs::HasKey("Tutorial")) engine::PlayerPrefs::SetInt("Tutorial", 0);
    engine::RenderSettings::current().fog = true;
    SetActiveIfSet(Loading, false);
}

// Acts only on the frame where the run ends or comes back. Writing the button's state every frame
// would undo the lock that PauseCallBack puts on it until a second after the resume.
void HudController::Update() {
    const bool ended = Game::gameState == Game::GameState::GameOver;
    if (ended == runEnded_) return;
    runEnded_ = ended;
    if (pauseButton) pauseButton->interactable = !ended;
    // A pause pressed just before the end would freeze the game over's countdown.
    if (ended) CancelInvoke(&HudController::TimeScale);
}

// Pauses by pressing the button itself, so a lost focus runs the same path as a tap. Nothing
// happens when the run is not in play, is already paused, or has its button locked.
void HudController::OnApplicationPause(bool paused) {
    if (!paused || Game::gameState != Game::GameState::Playing || !onPause) return;
    if (pauseButton && pauseButton->interactable) pauseButton->Press();
}

void HudController::CountDown() {
    // Takes the value before lowering it: a start of 3 gives 3, 2, 1 and then 0. The 0 is written
    // to the text, but its tick sends no event and goes on to hide the panel.
    const int shown = countDownValue--;
    const std::string text = std::to_string(shown);
    if (countDownText) countDownText->text = text;
    // A start below 1 ends at once instead of counting down for ever.
    if (shown > 0) {
        countdownShown.Invoke(text);
        return;
    }
    // Ends the repetition first; another tick would start the run a second time and arm its timers
    // again.
    CancelInvoke(&HudController::CountDown);
    if (countDownText) {
        if (const engine::Ref<engine::Transform> panel = countDownText->transform().parent()) panel->gameObject().SetActive(false);
    }
    if (const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance(); gameplay && gameplay->runStateOfPlayer) {
        if (auto clips = gameplay->runStateOfPlayer->GetComponent<engine::Animation>()) clips->SetEnabled(true);
    }
    gameStartAfterCountDown();
}

void HudController::gameStartAfterCountDown() {
    if (const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance()) SetActiveIfSet(gameplay->playerMesh, true);
    counter = 0;
    Game::gameState = Game::GameState::Start;
    Game::gameState = Game::GameState::Playing;
    ScriptDontDestory::Instance()->firstcoinsSave = 100;
    SetActiveIfSet(score2X, Stats().PlayerSelect() == kScoreTriplingCharacter);
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (sound && sound->BGM) sound->BGM->volume = kGameplayMusicVolume;
    if (unicronPurchaseNo) unicronPurchaseNo->text = std::to_string(Stats().UnicornPurchase());
    // The double-tap hint is for a run after the lessons, and only while a charge waits.
    const bool hint = engine::PlayerPrefs::GetInt("Tutorial") == 1 && Stats().UnicornPurchase() >= 1;
    SetActiveIfSet(doubleTapGamePlayIcon, hint);
    if (hint) Invoke(&HudController::DisableDoubleTapIcon, kDoubleTapHintSeconds);
    // The badge begins its fade at 4 s and is hidden at 6 s, which leaves the fade two seconds on
    // screen.
    Invoke(&HudController::BlinkNumberOfUnicorns, 4.0f);
    Invoke(&HudController::HideNumberofUnicorn, 6.0f);
    // Drops fall due 3, 18, 33 s and so on after the countdown.
    InvokeRepeating(&HudController::PowerUpCreate, 3.0f, 15.0f);
}

void HudController::BlinkNumberOfUnicorns() {
    if (!numberofUnicornIcon) return;
    if (auto fade = numberofUnicornIcon->GetComponent<engine::FadeTransition>()) {
        // Puts the fade back to its beginning, so that playing it forward shows the whole of it
        // even if it has run before.
        fade->Sample(0.0f);
        fade->PlayForward();
    }
}

void HudController::HideNumberofUnicorn() { SetActiveIfSet(numberofUnicornIcon, false); }

void HudController::PowerUpCreate() {
    const engine::Ref<PowerUpGenerator> generator = PowerUpGenerator::instance;
    const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    // These checks stand before the letter too, so an empty power-up list ends the call without
    // placing anything.
    if (!generator || generator->powerUps.empty() || !gameplay || !gameplay->mainCamera) return;
    // The lane list needs an entry for every index drawn here, as at() throws on a missing one.
    const float x = GameManager::Instance()->lanePositions.at(static_cast<std::size_t>(engine::Random::Range(0, 2)));
    const float z = gameplay->mainCamera->transform().position().z + kDropAhead;
    // A letter takes the place of the power-up for this drop. It is an existing object that is
    // moved, while a power-up is a new copy; when GetAlphabet gives none, the power-up follows.
    if (const engine::Ref<DailyChallengeManager> daily = DailyChallengeManager::Instance) {
        if (const engine::Ref<engine::GameObject> letter = daily->GetAlphabet()) {
            letter->transform().SetPosition({x, engine::Random::value() < 0.5f ? kHighLetter : kLowLetter, z});
            return;
        }
    }
    const int pick = engine::Random::Range(0, static_cast<int>(generator->powerUps.size()) - 1);
    engine::Instantiate(generator->powerUps.at(static_cast<std::size_t>(pick)), {x, kDropHeight, z});
}

// Takes one step off a bar. The hiding comes a call later than the emptying: a fill of 0.05 with
// an amount of 0.05 drops to 0 now, and the next call finds it at or below 0.01 and hides the
// holder. A refilled bar is shown again by the same route.
void HudController::ShrinkBar(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::GameObject>& holder,
                              float amount) {
    if (static_cast<double>(bar->fillAmount()) <= 0.01) {
        holder->SetActive(false);
        return;
    }
    if (!holder->activeSelf()) holder->SetActive(true);
    // Read before the change, because the warning compares the time left on both sides of this
    // step.
    const float before = bar->fillAmount();
    bar->SetFillAmount(before - amount);
    WarnOfTheEnd(*bar, before, amount);
}

// In its last seconds a bar blinks and ticks once a second, so the end of a power-up
// never comes as a surprise.
void HudController::WarnOfTheEnd(engine::Image& bar, float fillBefore, float amount) {
    const float dt = engine::Time::deltaTime();
    // Written as negated comparisons so that zero, negative and NaN values all leave here. A zero
    // amount would divide by zero below, and a zero frame time means the world stands still.
    if (!(amount > 0.0f) || !(dt > 0.0f)) return;
    // Turns fill into seconds at the present rate. With a frame of 0.02 s and an amount of 0.002,
    // a full bar lasts 10 s, so a fill of 0.099 means 0.99 s left.
    const float secondsPerFill = dt / amount;
    const float leftBefore = fillBefore * secondsPerFill;
    const float left = bar.fillAmount() * secondsPerFill;
    const bool ending = left < kWarningSeconds;
    // Dims the bar in the lower half of each half second: 1.6 s left gives a remainder of 0.1 and
    // alpha 0.3, 1.4 s gives 0.4 and full alpha. Outside the warning the alpha is set back to 1,
    // so a refilled bar loses the dimming.
    bar.color.a = ending && std::fmod(left, kBlinkSeconds) < kBlinkSeconds * 0.5f ? kBlinkAlpha : 1.0f;
    // Ticks when the step passes a whole second: from 1.01 to 0.99 s the rounded-up value falls
    // from 2 to 1. The check for more than zero keeps the step that empties the bar silent.
    if (ending && left > 0.0f && std::ceil(left) < std::ceil(leftBefore)) {
        if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayTick();
    }
}

// The number must pick the same power in both lists, and at() throws when either list is too short
// for it.
void HudController::ShowMagnetPowerUpBar(float amount) { ShrinkBar(fillBar.at(0), powerUp.at(0), amount); }
void HudController::ShowDoubleCoinsPowerUpBar(float amount) { ShrinkBar(fillBar.at(2), powerUp.at(2), amount); }
void HudController::ShowFlyingPowerUpBar(float amount) { ShrinkBar(fillBar.at(3), powerUp.at(3), amount); }
void HudController::ShowDoubleScorePowerUpBar(float amount) { ShrinkBar(fillBar.at(4), powerUp.at(4), amount); }
void HudController::ShowDoubleTapPowerUpBar(float amount) { ShrinkBar(doubleTapPowerBar, doubleTapPower, amount); }

void HudController::DoubleTapSavePlayer() {
    PlayRunnerClip("Run");
    // Off until PlayerCollider runs a second later, so the obstacle just hit cannot strike the
    // runner again at once.
    SetRunnerCollisions(false);
    Game::gameState = Game::GameState::Start;
    Timer::time->StartTimer();
    PlayerPowerManager::instance->isUnicornRunPower = false;
    if (const engine::Ref<PlayerScript> runner = PlayerScript::instance) {
        // The two models swap in one step, and the power flag is already cleared, so the runner is
        // back on foot as the unicorn disappears.
        SetActiveIfSet(runner->unicornFBX, false);
        SetActiveIfSet(runner->playerFBX, true);
    }
    PlayerAnimationController::instance->OnUnicornRunDisable();
    Invoke(&HudController::PlayerCollider, 1.0f);
}

void HudController::PlayerCollider() { SetRunnerCollisions(true); }

void HudController::DoubleTapBuyerPopUpActive() {
    // The badge would otherwise come up over an open pause panel.
    if (pausePanel->activeSelf()) return;
    numberofUnicornIcon->SetActive(true);
    Invoke(&HudController::HideDoubleTapIcon, 2.3f);
    unicronPurchaseNo->text = std::to_string(Stats().UnicornPurchase());
}

void HudController::HideDoubleTapIcon() { numberofUnicornIcon->SetActive(false); }

void HudController::Tutorial(int val) {
    CustomAnalytics::logDesignEvent("TutorialGamePlay");
    // An index outside the list, negative ones included, throws here, before anything about the
    // tutorial is stored.
    tutorialImages.at(static_cast<std::size_t>(val))->gameObject().SetActive(true);
    // Only the last picture goes on: with four pictures that is val 3. From there the tutorial
    // counts as done and the track starts.
    if (static_cast<std::size_t>(val) + 1 != tutorialImages.size()) return;
    if (Stats().FirstTimeDoubleTapIconShow() == 0) Stats().SetFirstTimeDoubleTapIconShow(1);
    engine::PlayerPrefs::SetInt("Tutorial", 1);
    if (PlatformManager::instance) PlatformManager::instance->gameStartFunction();
}

void HudController::DeactiveTutorialImages(int val) {
    tutorialImages.at(static_cast<std::size_t>(val))->gameObject().SetActive(false);
}

void HudController::DisableDoubleTapIcon() { SetActiveIfSet(doubleTapGamePlayIcon, false); }

void HudController::PauseCallBack() {
    if (Game::gameState == Game::GameState::GameOver) return;
    CustomAnalytics::logDesignEvent("Paused");
    onPause = false;
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    // The speed must be saved before it is set to zero below, or the resume would bring back a
    // runner that stands still.
    if (runner) tempSpeed = runner->speed;
    // Read now, while the freeze is still a second away. A lesson running slowed at 0.3 is resumed
    // at 0.3.
    paceBeforePause = engine::Time::timeScale();
    if (const engine::Ref<engine::Animation> clips = RunnerClips()) clips->Stop();
    if (runner) runner->speed = 0.0f;
    pausePanel->SetActive(true);
    pauseButton->interactable = false;
    const engine::Ref<DailyChallengeManager> daily = DailyChallengeManager::Instance;
    const bool wordDone = daily && daily->isChallengeComplete;
    // One of the two is shown: the timer once the word is complete, the word in every other case,
    // also when there is no daily challenge.
    SetActiveIfSet(wordPannel, !wordDone);
    SetActiveIfSet(pauseTimer, wordDone);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
    // The panel opens in a still world; time itself stops a second later.
    Invoke(&HudController::TimeScale, 1.0f);
}

// A method of its own so that a pending freeze can be cancelled by name; the end of the run, the
// resume and the way out each do so.
void HudController::TimeScale() { engine::Time::SetTimeScale(0.0f); }

void HudController::ResumeCallBack() {
    RefreshBanner();
    onPause = true;
    // A resume within the first second finds the freeze still pending. It is dropped so that it
    // cannot land on the running world later.
    CancelInvoke(&HudController::TimeScale);
    // The world stays still while 3, 2, 1 count down in real time, so the player has the
    // lanes in view again before the runner moves.
    engine::Time::SetTimeScale(0.0f);
    StartCoroutine("ResumeCountdown", ResumeCountdown());
}

// Borrows the start countdown's text and panel. Three ticks of 0.7 s make 2.1 s, waited in real
// time because the time scale is 0 and a wait in game time would not end.
engine::Coroutine HudController::ResumeCountdown() {
    const engine::Ref<engine::Transform> panel = countDownText ? countDownText->transform().parent() : nullptr;
    if (panel) panel->gameObject().SetActive(true);
    for (int left = kResumeCountdown; left > 0; --left) {
        if (countDownText) countDownText->text = std::to_string(left);
        co_await engine::WaitForSecondsRealtime(kResumeTickSeconds);
    }
    if (panel) panel->gameObject().SetActive(false);
    // A pause taken while time already stood still has no pace of its own to go back to.
    engine::Time::SetTimeScale(paceBeforePause > 0.0f ? std::min(paceBeforePause, 1.0f) : 1.0f);
    // The pause stopped the clip, so it has to be started again along with the speed.
    PlayRunnerClip("Run");
    if (const engine::Ref<PlayerScript> runner = PlayerScript::instance) runner->speed = tempSpeed;
    // The button stays locked for one more second, which keeps a new pause from following the
    // resume at once.
    Invoke(&HudController::Interactible, 1.0f);
}

void HudController::Interactible() { pauseButton->interactable = true; }

void HudController::HomeCallBack() {
    CustomAnalytics::logDesignEvent("HomeClickedGamePlay");
    SetActiveIfSet(popup2xLoading, false);
    SetActiveIfSet(Loading, true);
    // The reload comes after 3 s, ahead of the 5 s wait that OnNoButtonClicked starts. That call
    // is made for the score and for letting time run again.
    Invoke(&HudController::AfterHomeClicked, 3.0f);
    OnNoButtonClicked();
}

void HudController::AfterHomeClicked() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

void HudController::OnNoButtonClicked() {
    engine::Time::SetTimeScale(1.0f);
    // Left within a second of pausing, the freeze would still come and stop the wait below.
    CancelInvoke(&HudController::TimeScale);
    SetActiveIfSet(popup2xLoading, false);
    try {
        const int score = GamePlayGUI::Instance()->score;
        // An equal score writes nothing; only a strictly better one is stored.
        if (score > Stats().HighScore()) Stats().SetHighScore(score);
    } catch (const std::exception& failure) {
        // The next run starts even when the best score could not be kept.
        engine::Log::Warning(std::string("HudController: the best score was not saved before the restart: ") +
                             failure.what());
    }
    StartCoroutine("AfterLoadingCallbackEvents", AfterLoadingCallbackEvents());
}

engine::Coroutine HudController::AfterLoadingCallbackEvents() {
    co_await engine::WaitForSeconds(5.0);
    SetActiveIfSet(Loading, false);
    // Set before the load is asked for, so the next scene can find it. AfterHomeClicked loads the
    // same scene without setting it.
    ScriptDontDestory::Instance()->checkFromGameOver = true;
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveSceneName());
    Game::gameState = Game::GameState::Playing;
}

// Raises the overlay and loads nothing itself; the coroutine begun by OnNoButtonClicked takes the
// overlay down and reloads.
void HudController::ReStart() {
    CustomAnalytics::logDesignEvent("Restart");
    SetActiveIfSet(Loading, true);
}

void HudController::RefreshBanner() {
    AdsManager::HideBannerAd();
    AdsManager::ShowBannerAd();
}

// Either answer to the restart's offer leads into the next run: a video holds time while it
// shows, so the wait goes on once it closes, and at once when no video is ready.
void HudController::onRewarded2xClciked() {
    OnNoButtonClicked();
    // The mode must be set before the video is shown, because AdsManager::RewardUser picks the
    // receiver of the reward by it.
    GameManager::CURRMODE = GameManager::DOUBLEREWARD;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

void HudController::interstatial_call_ad() { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); }

// Reached from AdsManager::RewardUser while the mode is DOUBLEREWARD. The flag is set even when
// neither the run's GUI nor the game-over panel is there to be told.
void HudController::Rewarded2xRewarded() {
    GameManager::is2xRewardEnabled = true;
    if (const engine::Ref<GamePlayGUI> gui = GamePlayGUI::Instance()) gui->DoubleCoinsCollected();
    if (const engine::Ref<GameOverPannel> over = GameOverPannel::Instance()) over->Rewarded2xRewarded();
}
