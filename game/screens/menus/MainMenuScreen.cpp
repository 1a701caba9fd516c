#include "game/screens/menus/MainMenuScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/progress/GameStats.h"
#include "game/progress/MissionKeys.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/Consent.h"
#include "game/services/VideoNotice.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/Links.h"
#include "game/support/OptionalObjects.h"
#include "game/track/PlatformManager.h"

namespace {

constexpr float kRunStartDelay = 3.5f;
constexpr float kBurstFirst = 0.1f;
constexpr float kBurstEvery = 0.03f;
constexpr float kDoneParticleSeconds = 0.52f;
constexpr float kMenuMusicVolume = 0.7f;
constexpr float kMenuFarClip = 10000.0f;
constexpr int kLastCharacter = 3;
constexpr int kDailyRewardCollected = 2;

void RefreshBanner() {
    AdsManager::HideBannerAd();
    AdsManager::ShowBannerAd();
}

// Switches a button's pulse; a stopped pulse rests at the button's own size.
void SetPulse(const engine::Ref<engine::GameObject>& button, bool on) {
    if (!button) return;
    const engine::Ref<engine::ScaleTransition> pulse = button->GetComponent<engine::ScaleTransition>();
    if (!pulse) return;
    if (on) {
        pulse->SetEnabled(true);
        pulse->PlayForward();
    } else {
        // Goes back to the start of the transition before switching it off; disabling alone could
        // leave the button at a size from the middle of a pulse.
        pulse->Sample(0.0f);
        pulse->SetEnabled(false);
    }
}

void Write(const engine::Ref<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

engine::Ref<MainMenuScreen> MainMenuScreen::instance;

engine::Ref<MainMenuScreen> MainMenuScreen::Instance() {
    // The search runs only while nothing is cached, so a call made before the screen exists does
    // not stop a later one from finding it.
    if (!instance) instance = engine::FindObjectOfType<MainMenuScreen>();
    return instance;
}

void MainMenuScreen::OnEnable() {
    RefreshBanner();
    CustomAnalytics::logDesignEvent("Home");
    if (const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance()) kept->firstcoinsSave = 0;
    engine::RenderSettings::current().fog = false;
}

void MainMenuScreen::Start() {
    RefreshBanner();
    SetActiveIfSet(GDPRPopup, engine::PlayerPrefs::GetInt("GDRPEnable") == 0);
    GameStats& stats = Stats();
    if (stats.FirstTimeDoubleTapPower() == 0) {
        // The gift and its mark together, so a kill between can never give it twice.
        engine::PlayerPrefs::Transaction gift;
        stats.SetUnicornPurchase(4);
        stats.SetFirstTimeDoubleTapPower(1);
    }
    ShowCharacter();
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->otherLoop->Stop();
        sound->Play_BGM(sound->mainMenuBG);
        sound->BGM->volume = kMenuMusicVolume;
        // The sound manager applied the stored setting on its first frame; the switch follows it.
        _soundOn = stats.IsSoundOn() != "False";
        sound->ApplySoundSetting(_soundOn);
    }
    ShowSoundIcons();
    if (const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance(); gameplay && gameplay->mainCamera) {
        gameplay->mainCamera->farClipPlane = kMenuFarClip;
    }
    engine::RenderSettings::current().fog = false;
    ShowTotals();
    ShowPulses();
}

void MainMenuScreen::ShowCharacter() {
    for (const engine::Ref<engine::GameObject>& model : mainMenuCharacters) SetActiveIfSet(model, false);
    // Without models, last would be -1, and std::clamp does not allow an upper bound below the
    // lower one.
    if (mainMenuCharacters.empty()) return;
    // A stored value out of range shows the last character rather than nothing.
    const int last = std::min(kLastCharacter, static_cast<int>(mainMenuCharacters.size()) - 1);
    // With four models a stored 7 becomes 3 and a -2 becomes 0; with only two models last is 1, so
    // a stored 3 becomes 1.
    const int selected = std::clamp(Stats().PlayerSelect(), 0, last);
    SetActiveIfSet(mainMenuCharacters.at(static_cast<std::size_t>(selected)), true);
}

void MainMenuScreen::ShowTotals() {
    const GameStats& stats = Stats();
    ShowCharges(stats.UnicornPurchase());
    ShowCoins(stats.CoinsCount());
    if (lifeTimecoins.size() > 1) Write(lifeTimecoins.at(1), stats.HighScore());
}

void MainMenuScreen::ShowPulses() {
    const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance();
    if (kept && kept->isDailyTaskComplete) SetPulse(dailyChallengeBtn, true);
    // Comes after the check above so that a collected reward stops the pulse even when the task is
    // marked complete.
    if (Stats().RewardDailyChallenge() == kDailyRewardCollected) SetPulse(dailyChallengeBtn, false);
    // The last mission that is waiting or collected decides.
    for (int i = 0; i < kMissionCount; ++i) {
        // For example, mission 1 unlocked and mission 4 completed ends with the pulse off; the
        // other way round it ends on. A value that is neither leaves the pulse as the earlier
        // missions set it.
        const std::string value = engine::PlayerPrefs::GetString(MissionKey(i));
        if (value == kMissionUnlocked) SetMissionPulse(true);
        if (value == kMissionCompleted) SetMissionPulse(false);
    }
}

void MainMenuScreen::ShowCoins(int coins) {
    if (!lifeTimecoins.empty()) Write(lifeTimecoins.at(0), coins);
}

void MainMenuScreen::ShowCharges(int charges) { Write(unicornPurchaseNo, charges); }

void MainMenuScreen::SetMissionPulse(bool waiting) {
    SetPulse(missionBtn, waiting);
    SetActiveIfSet(missionCompleteSplash, waiting);
}

void MainMenuScreen::ShowDoneParticle() {
    // A call while the burst is showing is dropped, so it neither restarts the effect nor sets a
    // second timer to hide it.
    if (!doneParticle || doneParticle->activeSelf()) return;
    doneParticle->SetActive(true);
    Invoke(&MainMenuScreen::DisableDoneParticle, kDoneParticleSeconds);
}

void MainMenuScreen::DisableDoneParticle() { SetActiveIfSet(doneParticle, false); }

// Starts no run itself: the overlay and the offer go up, and the run is scheduled by
// NoButtonClicked, onRewarded2xClciked or Rewarded2xRewarded.
void MainMenuScreen::PlayButtonClicked() {
    RefreshBanner();
    CustomAnalytics::logDesignEvent("PlayClicked");
    SetActiveIfSet(Loading, true);
    SetActiveIfSet(popup2xLoading, true);
}

void MainMenuScreen::NoButtonClicked() {
    SetActiveIfSet(popup2xLoading, false);
    ScheduleRun();
}

void MainMenuScreen::onRewarded2xClciked() {
    SetActiveIfSet(popup2xLoading, false);
    RequestVideo(GameManager::DOUBLEREWARD);
    // Without a video, or with one closed early, the run still starts.
    ScheduleRun();
}

void MainMenuScreen::Rewarded2xRewarded() {
    GameManager::is2xRewardEnabled = true;
    // A reward that arrives late, with no Play pressed, doubles the next run but starts none.
    if (Loading && Loading->activeSelf()) ScheduleRun();
}

void MainMenuScreen::ScheduleRun() {
    // One pending start at a time, counted from the latest reason.
    CancelInvoke(&MainMenuScreen::HideLoading);
    Invoke(&MainMenuScreen::HideLoading, kRunStartDelay);
}

void MainMenuScreen::HideLoading() {
    // The state is checked when the timer fires, not when it is set, because the player can open
    // another screen during the delay.
    if (GameManager::Instance()->currentState != GameManager::GameState::MainMenu) {
        // Another screen took over meanwhile: start nothing, and leave no overlay behind.
        SetActiveIfSet(Loading, false);
        return;
    }
    AdsManager::HideBannerAd();
    SetActiveIfSet(mainitmes, false);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_OneShot(sound->_buttonClickSound);
    GameStartAfterAnim();
}

void MainMenuScreen::GameStartAfterAnim() {
    PlatformManager::instance->gameStartFunction();
    GamePlayManager::Instance()->player->SetActive(true);
    MenuManager::Instance()->PushMenu(GameManager::GameState::HUDController);
}

void MainMenuScreen::RequestVideo(int mode) {
    // The mode is in place before the ad is requested, so it can already be read while the request
    // is handled.
    GameManager::CURRMODE = mode;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

void MainMenuScreen::RewardedBtnClick() { AskForVideo(GameManager::FREECOINS); }
void MainMenuScreen::ShowRewardedVideoFinally() { AskForVideo(GameManager::FREECOINS); }

void MainMenuScreen::onRewardedVideoCompleted() {
    if (rewardImageAfterVideoCompleted) rewardImageAfterVideoCompleted->gameObject().SetActive(true);
    GameManager::CURRMODE = -1;
    // Stored whole now; the popup and its burst only show it, so closing the popup, the back
    // key or leaving the menu loses nothing.
    GameStats& stats = Stats();
    stats.AddCoins(kFreeCoinsReward);
    countUp.Add(kFreeCoinsReward);
    ShowCoins(countUp.Shown(stats.CoinsCount()));
}

void MainMenuScreen::RewardAfterVideo() { onRewardedVideoCompleted(); }

void MainMenuScreen::EarnCoinPanelAcceptButton() {
    // A second press while the burst runs would start it over.
    if (IsInvoking(&MainMenuScreen::CoinsAnimation)) return;
    ShowCoins(countUp.Shown(Stats().CoinsCount()));
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayCoinsReward();
    InvokeRepeating(&MainMenuScreen::CoinsAnimation, kBurstFirst, kBurstEvery);
}

void MainMenuScreen::CoinsAnimation() {
    countUp.Step();
    if (counter < kBurstPictures * kBurstStep) {
        ShowCoins(countUp.Shown(Stats().CoinsCount()));
        const auto picture = static_cast<std::size_t>(counter / kBurstStep);
        counter += kBurstStep;
        if (picture < coinsAnimationImages.size()) coinsAnimationImages[picture]->gameObject().SetActive(true);
        return;
    }
    // The last step shows the whole balance, with any reward that came during the burst.
    countUp.Finish();
    ShowCoins(Stats().CoinsCount());
    counter = 0;
    CancelInvoke(&MainMenuScreen::CoinsAnimation);
    if (rewardImageAfterVideoCompleted) rewardImageAfterVideoCompleted->gameObject().SetActive(false);
    for (const engine::Ref<engine::Image>& coin : coinsAnimationImages) coin->gameObject().SetActive(false);
}

void MainMenuScreen::MenuBtnCallBack() {
    // isOn flips only after the loop, so all buttons slide the same way: forward when the side
    // menu was closed, in reverse when it was open.
    for (const engine::Ref<engine::MoveTransition>& slide : btns) {
        if (isOn) {
            slide->PlayReverse();
        } else {
            slide->PlayForward();
        }
    }
    isOn = !isOn;
}

void MainMenuScreen::Setting() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
}

// Stores the choice as the words "True" and "False", the form Start reads back, then applies it to
// the sound manager and the icons.
void MainMenuScreen::Sound() {
    _soundOn = !_soundOn;
    Stats().SetIsSoundOn(_soundOn ? "True" : "False");
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->ApplySoundSetting(_soundOn);
    ShowSoundIcons();
}

void MainMenuScreen::ShowSoundIcons() {
    const engine::Sprite& picture = _soundOn ? _SoundOnSprite : _SoundOffSprite;
    // Two images show the same switch, so both get the same picture and cannot disagree.
    for (const engine::Ref<engine::Image>& icon : {_SoundImage, _SoundImage1}) {
        if (icon) icon->sprite = picture;
    }
}

void MainMenuScreen::OnWithdrawButtonClicked() {
    // An accepted tracking consent is final, so there is nothing to choose until withdrawn.
    SetActiveIfSet(trackingChoicesButton, engine::PlayerPrefs::GetInt(Consent::kConsentKey) != 2);
    SetActiveIfSet(SettingsPopup, true);
}

void MainMenuScreen::OnTrackingChoicesClicked() {
    SetActiveIfSet(SettingsPopup, false);
    SetActiveIfSet(trackingConsent, true);
}

void MainMenuScreen::OnSettingsYesClicked() {
    SetActiveIfSet(SettingsPopup, false);
    // Withdrawn for real: until the player accepts again, the next start asks again too.
    engine::PlayerPrefs::Transaction withdrawn;
    engine::PlayerPrefs::SetInt("GDRPEnable", 0);
    if (engine::PlayerPrefs::GetInt(Consent::kConsentKey) == 2) engine::PlayerPrefs::SetInt(Consent::kConsentKey, 1);
    SetActiveIfSet(GDPRPopup, true);
    SetActiveIfSet(AccetptButton, true);
    SetActiveIfSet(OkButton, true);
    SetActiveIfSet(AfterAccetpt, false);
    SetActiveIfSet(AfterOk, false);
}

void MainMenuScreen::OnSettingsNoClicked() { SetActiveIfSet(SettingsPopup, false); }

// Stores the answer but leaves the popup open; OnConsentConfirmed is what closes it.
void MainMenuScreen::OnConsentAccepted() {
    engine::PlayerPrefs::SetInt("GDRPEnable", 1);
    SetActiveIfSet(AccetptButton, false);
    SetActiveIfSet(AfterAccetpt, true);
}

void MainMenuScreen::OnConsentConfirmed() {
    SetActiveIfSet(OkButton, false);
    SetActiveIfSet(AfterOk, true);
    // Closing without accepting keeps the answer open, so the popup asks again next time.
    SetActiveIfSet(GDPRPopup, false);
}

// The shared way to the other screens: the banner is refreshed first, then the screen goes on the
// menu stack above this one.
void MainMenuScreen::Open(ScreenState screen) {
    RefreshBanner();
    MenuManager::Instance()->PushMenu(screen);
}

void MainMenuScreen::CharacterSelectCallBack() { Open(GameManager::GameState::CharacterSelection); }
void MainMenuScreen::StoreCallBack() { Open(GameManager::GameState::STORE); }
void MainMenuScreen::MissionsBtnCallBack() { Open(GameManager::GameState::MissionsPanel); }
void MainMenuScreen::DailyChallengeBtnCallBack() { Open(GameManager::GameState::DailyChallengePannel); }
// The popup shows or hides its own buy button by the coins and charges.
void MainMenuScreen::DoubleTapPowerCallBack() { Open(GameManager::GameState::DOUBLETAPPOPUP); }

void MainMenuScreen::LikeBtnCallBack() { OpenLink(GameLinks::current.storePage); }
void MainMenuScreen::MoreGamesBtnCallBack() { RefreshBanner(); }

void MainMenuScreen::LeaderBordCall() {
    MenuBtnCallBack();  // the side menu makes way for the board
    if (bestRunsPanel) bestRunsPanel->SetActive(true);
}
