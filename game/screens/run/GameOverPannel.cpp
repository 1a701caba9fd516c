/*
 * Takes a finished run from its crash to the next step: a revive, the final panel, home or a new
 * run. Start stores the results and begins the countdown; when that ends or is declined,
 * CountdownOver picks the final or the high-score panel. Coin, video and free revives meet in
 * PrepareRevive, and PlayerSaveFunc then swaps this menu for the HUD. These paths share
 * saveMeCheck (a revive is under way), shownSeconds (0 once the countdown is over) and
 * CheckRewardIndex (what a watched video pays). Code here expects GameManager, GamePlayManager and
 * GamePlayGUI to exist while the panel is open.
 */
#include "game/screens/run/GameOverPannel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/BestRuns.h"
#include "game/progress/GameStats.h"
#include "game/progress/Missions.h"
#include "game/progress/Saturating.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/PriceTag.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/run/HudController.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/VideoNotice.h"
#include "game/services/Links.h"
#include "game/services/RunArchive.h"
#include "game/support/OptionalObjects.h"

using engine::Ref;

Ref<GameOverPannel> GameOverPannel::instance;

namespace {

constexpr int kRateUsEvery = 5;  // game overs between two rate-us prompts
// Seconds the prompt is up before wait() stops time; an answer given sooner has to cancel that
// call.
constexpr float kRateUsFreezeDelay = 1.25f;
constexpr float kHighScorePanelSeconds = 4.5f;
constexpr float kNoticeSeconds = 0.5f;
constexpr float kBackIntoRunDelay = 0.3f;
// The two payout delays only postpone the labels; the coins themselves are added before the delay
// starts.
constexpr float kVideoPayoutDelay = 0.5f;
constexpr float kDirectPayoutDelay = 1.0f;
constexpr float kHomeDelay = 3.0f;
constexpr double kRestartWait = 5.0;
constexpr float kHighScoreMusicVolume = 0.2f;
constexpr float kSaveSpriteScale = 1.5f;
// One bit set, 1 << 5 = 32, so a camera with this mask draws a single layer; kEverything has all
// 32 bits set and undoes it.
constexpr std::uint32_t kInterfaceOnly = 1u << 5;
constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

void RefreshBanner() {
    AdsManager::HideBannerAd();
    AdsManager::ShowBannerAd();
}

// Like the two helpers below, does nothing when the manager or the object behind it is missing, so
// callers need no checks of their own.
void SetCanvasMode(engine::RenderMode mode) {
    const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (gameplay && gameplay->mainCanvas) gameplay->mainCanvas->renderMode = mode;
}

void SetCullingMask(std::uint32_t mask) {
    const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (gameplay && gameplay->mainCamera) gameplay->mainCamera->cullingMask = mask;
}

void SetMusicVolume(float volume) {
    const Ref<SoundManager> sound = SoundManager::Instance();
    if (sound && sound->BGM) sound->BGM->volume = volume;
}

// Unlike the helpers above, this one needs GameManager to exist; only the camera may be missing.
void ShowTempCamera() {
    const Ref<engine::Camera> camera = GameManager::Instance()->tempCamera;
    if (camera) camera->gameObject().SetActive(true);
}

// Entry `index` of a list of scene objects, or nothing when the stored index is out of range.
Ref<engine::GameObject> Entry(const std::vector<Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// Looks the panel up when none is registered yet, so a caller that comes before Start still finds
// it; Start then registers the newest panel.
Ref<GameOverPannel> GameOverPannel::Instance() {
    if (!instance) instance = engine::FindObjectOfType<GameOverPannel>();
    return instance;
}

std::string GameOverPannel::DistanceEvent(int score) {
    // Each bracket reaches up to (not including) the next one's lowest score.
    static constexpr std::array<std::pair<int, const char*>, 17> kBrackets{{
        {300, "Above_Meter_300"},     {500, "Above_Meter_500"},     {1000, "Above_1000_Meter"},
        {1500, "Above_1500_Meter"},   {2000, "Above_2000_Meter"},   {2500, "Above_2500_Meter"},
        {3000, "Above_3000_Meter"},   {4000, "Above_4000_Meter"},   {5000, "Above_5000_Meter"},
        {8000, "Above_8000_Meter"},   {10000, "Above_10000_Meter"}, {15000, "Above_15000_Meter"},
        {20000, "Above_20000_Meter"}, {22000, "Above_22000_Meter"}, {24000, "Above_24000_Meter"},
        {26000, "Above_26000_Meter"}, {28000, "Above_28000_Meter"},
    }};
    // The first bound above the score wins, so the table must stay in ascending order. A score of
    // 750 is not below 500 but is below 1000 and gives "Above_1000_Meter"; exactly 300 falls in
    // the 500 bracket, and 28000 or more passes them all.
    for (const auto& [below, event] : kBrackets) {
        if (score < below) return event;
    }
    return "Above_30000_Meter";
}

int GameOverPannel::Score() const {
    const Ref<GamePlayGUI> gui = GamePlayGUI::Instance();
    return gui ? gui->score : 0;
}

void GameOverPannel::Start() {
    // Each game over has its own panel, so the newest one replaces whatever was registered before.
    instance = this;
    RefreshBanner();
    SetCanvasMode(engine::RenderMode::ScreenSpaceOverlay);
    GamePlayGUI& gui = *GamePlayGUI::Instance();
    scoreText->text = std::to_string(gui.score);
    // What a finished run leaves (doubled coins, the missions it reached, a new best) reaches
    // the file as one commit.
    engine::PlayerPrefs::Transaction runResults;
    // Must come before the labels and the mission check below, which read the coin count this
    // doubles. The flag is cleared so that the next game over does not double again.
    if (GameManager::is2xRewardEnabled) {
        GameManager::is2xRewardEnabled = false;
        gui.DoubleCoinsCollected();
    }
    coinText->text = std::to_string(gui.coinsCollected);
    savemetotalCoinText->text = std::to_string(Stats().CoinsCount());
    CheckFinishedRunMissions(gui.score, gui.coinsCollected, GameManager::Instance()->missionEightCounter);
    GameOverCallBack();
}

void GameOverPannel::GameOverCallBack() {
    const int score = Score();
    CustomAnalytics::logDesignEvent(DistanceEvent(score));
    // Doubling nothing is no offer.
    SetActiveIfSet(Coin2XBtn, GamePlayGUI::Instance()->coinsCollected > 0);
    // Started under a name so that SaveMeNoThanks can stop it.
    StartCoroutine("WaitTimer", WaitTimer());
    ScriptDontDestory& kept = *ScriptDontDestory::Instance();
    kept.rateUsCounter = SaturatingAdd(kept.rateUsCounter, 1);
    // Adding the price to itself doubles it, and it does so before the price is shown: from a kept
    // 100, this game over asks 200 and the next one 400. The sum stops at the integer limit
    // instead of wrapping to a negative price. The value lives outside the panel, which is gone by
    // the next game over.
    kept.firstcoinsSave = SaturatingAdd(kept.firstcoinsSave, kept.firstcoinsSave);
    saveCoinText->text = std::to_string(kept.firstcoinsSave);
    ShowSaveMePrice();
    saveMeCheck = false;
    // With the counter starting at 0, four game overs show the revive offer directly; the fifth
    // shows the prompt in its place and starts the count again. AnswerRateUs brings the offer
    // back.
    if (kept.rateUsCounter >= kRateUsEvery) {
        Invoke(&GameOverPannel::wait, kRateUsFreezeDelay);
        SetActiveIfSet(rateUsPop, true);
        SetActiveIfSet(saveMePanel, false);
        kept.rateUsCounter = 0;
    } else {
        SetActiveIfSet(saveMePanel, true);
    }
    GamePlayGUI::Instance()->oneTimeShowHighScoreText = false;
    // Has to be done before the countdown ends, because CountdownOver recognises a new best by
    // comparing the score with the stored one.
    KeepHighScore();
    const int selected = Stats().PlayerSelect();
    // An index outside the list leaves all the figures hidden.
    for (std::size_t i = 0; i < characterFigures.size(); ++i) {
        SetActiveIfSet(characterFigures[i], static_cast<int>(i) == selected);
    }
    if (const Ref<engine::GameObject> girl = Entry(GameManager::Instance()->playerGirls, selected)) girl->SetActive(true);
}

// The stored best only goes up, while the run itself is handed on whatever its score. Called again
// on the way to a restart, so it must bear repeating for the same run.
void GameOverPannel::KeepHighScore() const {
    const int score = Score();
    if (score > Stats().HighScore()) Stats().SetHighScore(score);
    KeepRun();
}

// Inside the game over's transaction, so the board's rows and the best score are saved together.
void GameOverPannel::KeepRun() const {
    Ref<GamePlayGUI> gui = GamePlayGUI::Instance();
    engine::PreferencesStore* store =
        engine::Engine::exists() ? engine::Engine::current().TryService<engine::PreferencesStore>() : nullptr;
    // Without a HUD or a preferences store there is nothing to record or nowhere to put it, and
    // the run is skipped silently.
    if (!gui || !store) return;
    const Ref<PlayerScript> runner = PlayerScript::instance;
    RunArchive* archive = FindRunArchive();
    // Values are brought into range first: a runner behind the start counts as distance 0, and the
    // character index is held between 0 and kCharacters - 1. Without an archive the record is
    // empty, which WatchLastRun checks for.
    const BestRun run{gui->score,
                      gui->coinsCollected,
                      runner ? std::max(0.0f, runner->transform().position().z) : 0.0f,
                      gui->secondsPlayed,
                      std::clamp(Stats().PlayerSelect(), 0, BestRuns::kCharacters - 1),
                      gui->startedAt,
                      archive ? archive->RecordSoFar() : std::vector<std::uint8_t>{}};
    // A run can end several times through revives, and this is also called again before a restart.
    // The entry last stored for the run is passed along with the new one, then replaced by it; it
    // is held on the HUD's object because this panel does not outlive one game over.
    BestRuns(*store).Keep(run, gui->kept);
    gui->kept = run;
}

// Shows 5, 4, 3, 2, 1 for one second each, then hands over to CountdownOver. The ring runs on its
// own clock in Update, from the same starting value.
engine::Coroutine GameOverPannel::WaitTimer() {
    ringLeft = static_cast<float>(kCountdownSeconds);
    for (int left = kCountdownSeconds; left > 0; --left) {
        shownSeconds = left;
        if (timerText) timerText->text = std::to_string(left);
        co_await engine::WaitForSeconds(1.0);
    }
    CountdownOver();
}

void GameOverPannel::CountdownOver() {
    // Zero marks the countdown as over: Update stops shrinking the ring and SaveMeNoThanks ignores
    // further presses.
    shownSeconds = 0;
    // This coroutine is not stopped by a revive, so it can still end while the player is being put
    // back; no panel may open then.
    if (saveMeCheck) return;
    if (timerText) timerText->gameObject().SetActive(false);
    // The stored best already includes this run, so a new best shows up as equality. With an old
    // best of 900, a run of 950 has stored 950 and 950 < 950 is false, giving the high-score
    // panel; matching the old 900 does the same, and 800 goes to the final panel.
    if (Score() < Stats().HighScore()) {
        ShowFinalPanel();
    } else {
        ShowHighScorePanel();
    }
}

void GameOverPannel::Update() {
    if (shownSeconds == 0 || !countdownRing) return;
    ringLeft = std::max(0.0f, ringLeft - engine::Time::deltaTime());
    // Scale is the share of time left: 2.5 of 5 seconds gives 0.5, and the clamp above keeps it
    // from going negative and flipping the ring.
    countdownRing->transform().SetLocalScale(glm::vec3(ringLeft / static_cast<float>(kCountdownSeconds)));
}

void GameOverPannel::ShowFinalPanel() {
    if (bestText) bestText->text = std::to_string(Stats().HighScore());
    SetActiveIfSet(gameOverPanel, true);
    ShowTempCamera();
    SetCanvasMode(engine::RenderMode::ScreenSpaceOverlay);
    // The main camera stops drawing the world behind the final panel; gameOverPannelFunc is the
    // place that restores the full mask.
    SetCullingMask(kInterfaceOnly);
    SetActiveIfSet(saveMePanel, false);
}

void GameOverPannel::ShowHighScorePanel() {
    MenuManager::Instance()->PushMenu(GameManager::GameState::HighScorePanel);
    SetMusicVolume(kHighScoreMusicVolume);
    if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_OneShot(sound->_highScoreSound);
    // The high-score panel closes by itself after 4.5 seconds, when gameOverPannelFunc pops it,
    // restores the music volume and puts up the rate-us prompt.
    Invoke(&GameOverPannel::gameOverPannelFunc, kHighScorePanelSeconds);
    engine::Time::SetTimeScale(1.0f);
}

void GameOverPannel::gameOverPannelFunc() {
    SetActiveIfSet(rateUsPop, true);
    SetActiveIfSet(saveMePanel, false);
    SetActiveIfSet(gameOverPanel, false);
    MenuManager::Instance()->PopMenu();
    SetCullingMask(kEverything);
    SetCanvasMode(engine::RenderMode::ScreenSpaceOverlay);
    SetMusicVolume(1.0f);
}

void GameOverPannel::wait() { engine::Time::SetTimeScale(0.0f); }

void GameOverPannel::rateUsYesCallBack() {
    OpenLink(GameLinks::current.storePage);
    AnswerRateUs();
}

void GameOverPannel::rateUsNoCallBack() { AnswerRateUs(); }

void GameOverPannel::AnswerRateUs() {
    // An answer within the first 1.25 seconds leaves the freeze still pending. Without the cancel,
    // time would stop after the prompt had closed, with no answer left to start it again.
    CancelInvoke(&GameOverPannel::wait);
    engine::Time::SetTimeScale(1.0f);
    SetActiveIfSet(rateUsPop, false);
    // The prompt opens from two places: over the revive offer, and after the high-score panel. The
    // previous state tells which, and so whether the offer comes back or the final panel follows.
    if (GameManager::Instance()->previousState != GameManager::GameState::HighScorePanel) {
        SetActiveIfSet(saveMePanel, true);
        return;
    }
    // After a new best the countdown is over: the final panel follows.
    SetActiveIfSet(saveMePanel, false);
    if (bestText) bestText->text = std::to_string(Stats().HighScore());
    SetActiveIfSet(gameOverPanel, true);
    ShowTempCamera();
    SetCanvasMode(engine::RenderMode::ScreenSpaceOverlay);
}

void GameOverPannel::SaveCallBack() {
    RefreshBanner();
    // A second press while the revive is under way must not charge again.
    if (saveMeCheck) return;
    const Ref<GameOverPannel> self(*this);
    // The player may take a while to answer, so the callback holds a reference to the panel and
    // tests it before paying.
    PurchaseConfirm::Buy(confirm, ScriptDontDestory::Instance()->firstcoinsSave, Stats().CoinsCount(), [self] {
        if (self) self->PayRevive();
    });
}

void GameOverPannel::PayRevive() {
    // Checked again, as are the price and the balance, because another revive may have started or
    // coins been spent while the question was open.
    if (saveMeCheck) return;
    const int price = ScriptDontDestory::Instance()->firstcoinsSave;
    // A balance equal to the price is enough. When short, nothing is charged and the notice goes
    // away after half a second.
    if (Stats().CoinsCount() < price) {
        SetActiveIfSet(notEnoughCoin, true);
        Invoke(&GameOverPannel::HidePopUp, kNoticeSeconds);
        return;
    }
    Stats().AddCoins(-price);
    if (const Ref<engine::GameObject> runner = Entry(GameManager::Instance()->currentPlayer, Stats().PlayerSelect())) {
        runner->SetActive(true);
    }
    PrepareRevive(false, false);
}

void GameOverPannel::SaveMeNoThanks() {
    if (saveMeCheck || shownSeconds == 0) return;
    // Stopped first, otherwise the coroutine would reach CountdownOver a second time and open its
    // panel again.
    StopCoroutine("WaitTimer");
    CountdownOver();
}

void GameOverPannel::HidePopUp() { SetActiveIfSet(notEnoughCoin, false); }

void GameOverPannel::ShowSaveMePrice() {
    PriceTag{saveMeButton, saveMeLabel, nullptr}.Show(ScriptDontDestory::Instance()->firstcoinsSave, Stats().CoinsCount(),
                                                      "\u2665 Revive");
}

// The common part of all revives. resetRewardMode clears the pending video reward and switches the
// selected model on here; the coin revive passes false and has already done the latter.
// collisionsOff is used by ContinioueInGameCallBack alone.
void GameOverPannel::PrepareRevive(bool resetRewardMode, bool collisionsOff) {
    if (resetRewardMode) GameManager::CURRMODE = -1;
    const Ref<PlayerScript> runner = PlayerScript::instance;
    if (runner && runner->playerFBX) {
        if (auto clips = runner->playerFBX->GetComponent<engine::Animation>()) clips->Play("Run");
    }
    GamePlayManager& gameplay = *GamePlayManager::Instance();
    if (collisionsOff && gameplay.player) {
        if (auto controller = gameplay.player->GetComponent<engine::CharacterController>()) {
            controller->SetDetectCollisions(false);
        }
    }
    Game::gameState = Game::GameState::Start;
    Game::gameState = Game::GameState::Playing;
    // From here on, further coin payments, the end of the countdown and a late revive video have
    // no effect on this panel.
    saveMeCheck = true;
    PlayerPowerManager::instance->isUnicornRunPower = false;
    if (runner) {
        SetActiveIfSet(runner->unicornFBX, false);
        SetActiveIfSet(runner->playerFBX, true);
    }
    // Goes before the shift past the train, which adds to the position set here; the other way
    // round the shift would be lost. brigeDetection itself is cleared later, in PlayerSaveFunc.
    if (gameplay.brigeDetection && gameplay.player && gameplay.rePositioning) {
        gameplay.player->transform().SetPosition(gameplay.rePositioning->transform().position());
    }
    if (PlayerCollisionDetector::playerColliderOnWhichPatch && gameplay.player) {
        // Past the train that was hit, in the world, whatever the runner's parent is.
        engine::Transform& body = gameplay.player->transform();
        // Moves the runner ahead along z only: at z 120 with a zAxis of 10 the run resumes at 130.
        // Clearing the flag keeps the next revive from shifting again without a new hit.
        body.SetPosition(body.position() + glm::vec3(0.0f, 0.0f, GameManager::Instance()->zAxis));
        PlayerCollisionDetector::playerColliderOnWhichPatch = false;
    }
    if (resetRewardMode) {
        if (const Ref<engine::GameObject> model = Entry(GameManager::Instance()->currentPlayer, Stats().PlayerSelect())) {
            model->SetActive(true);
        }
    }
    Invoke(&GameOverPannel::PlayerSaveFunc, kBackIntoRunDelay);
}

// The second half of a revive, 0.3 seconds after PrepareRevive: effects, menus, music, then the
// runner's collider and blinking.
void GameOverPannel::PlayerSaveFunc() {
    GameManager::BlinkingCol = false;
    GamePlayManager& gameplay = *GamePlayManager::Instance();
    gameplay.brigeDetection = false;
    SetActiveIfSet(gameplay.playerSaveParticle, true);
    if (const Ref<HudController> hud = HudController::Instance(); hud && hud->doubleTapSpriteAnim) {
        hud->doubleTapSpriteAnim->transform().SetLocalScale(glm::vec3(kSaveSpriteScale));
        hud->doubleTapSpriteAnim->SetActive(true);
    }
    MenuManager& menus = *MenuManager::Instance();
    menus.PopMenu();
    menus.PurgeNavigationStack();
    // The HUD goes in last, once this popup is popped and the rest of the navigation stack purged.
    menus.PushMenu(GameManager::GameState::HUDController);
    if (PlayerPowerManager::instance->isMagnetEnabled) {
        if (const Ref<CoinScript> coin = CoinScript::Instance) coin->moveCoinTowardsPlayer = false;
    }
    if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_BGM(sound->bgm);
    gameplay.PlayerColider();
    gameplay.BlinkingOfAnObjectStart();
}

void GameOverPannel::RewardedBtnClick(int rewardNo) {
    RefreshBanner();
    CheckRewardIndex = rewardNo;
    // Reward 0 opens the revive popup and 1 the coin popup. Any other number also opens the coin
    // popup, but with mode -1, and onRewardedVideoCompleted then pays nothing for it.
    GameManager::CURRMODE = rewardNo == 0 ? GameManager::CONTINIOUS : rewardNo == 1 ? GameManager::COINS2X : -1;
    SetActiveIfSet(rewardNo == 0 ? revivepopups : rewardedpopups, true);
    engine::Time::SetTimeScale(0.0f);
}

void GameOverPannel::OnRewardedVideoShowAd() {
    // Without a video the offer stays open and time stays stopped.
    if (!AskForVideo(GameManager::CONTINIOUS)) return;
    engine::Time::SetTimeScale(1.0f);
}

void GameOverPannel::ShowRewardedVideoFinally() {
    if (!AskForVideo(GameManager::COINS2X)) return;
    CheckRewardIndex = 1;
}

void GameOverPannel::OnCrossClicked() {
    engine::Time::SetTimeScale(1.0f);
    SetActiveIfSet(rewardedpopups, false);
    SetActiveIfSet(revivepopups, false);
}

void GameOverPannel::onRewardedVideoCompleted() {
    RefreshBanner();
    engine::Log::Info("onRewardedVideoCompleted() Called on success");
    engine::Time::SetTimeScale(1.0f);
    SetActiveIfSet(rewardedpopups, false);
    SetActiveIfSet(revivepopups, false);
    if (CheckRewardIndex == 1) {
        PayCoinDoubling(kVideoPayoutDelay);
    } else if (CheckRewardIndex == 0 && !saveMeCheck) {
        PrepareRevive(true, false);
    }
}

void GameOverPannel::RewardAfterVideo() {
    engine::Time::SetTimeScale(1.0f);
    PayCoinDoubling(kDirectPayoutDelay);
}

// The doubled coins are stored the moment the video pays, so leaving at once keeps them;
// the panel shows them a moment later.
void GameOverPannel::PayCoinDoubling(float showDelay) {
    GameManager::CURRMODE = -1;
    // The guard covers the coins only: a repeated call still plays the sound and refreshes the
    // labels, but adds nothing.
    if (!coinsDoubled) {
        coinsDoubled = true;
        GamePlayGUI::Instance()->DoubleCoinsCollected();
    }
    if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayCoinsReward();
    if (doubleCoins) doubleCoins->interactable = false;
    Invoke(&GameOverPannel::wait1, showDelay);
}

void GameOverPannel::wait1() {
    coinText->text = std::to_string(GamePlayGUI::Instance()->coinsCollected);
    savemetotalCoinText->text = std::to_string(Stats().CoinsCount());
}

void GameOverPannel::RUNAGAIN() { PrepareRevive(true, false); }

void GameOverPannel::ContinioueInGameCallBack() {
    RefreshBanner();
    engine::Time::SetTimeScale(1.0f);
    PrepareRevive(true, true);
}

void GameOverPannel::WatchLastRun() {
    RunArchive* archive = FindRunArchive();
    const std::optional<BestRun> last = BestRuns(engine::PlayerPrefs::store()).Last();
    // Quietly does nothing when no run is stored, or when the last one was kept without a record.
    if (!archive || !last || last->record.empty()) return;
    archive->Watch(last->record);
}

void GameOverPannel::HomeCallBack() {
    CustomAnalytics::logDesignEvent("HomeGameOver");
    SetActiveIfSet(popup2xLoading, false);
    SetActiveIfSet(Loading, true);
    engine::Time::SetTimeScale(1.0f);
    // The loading overlay stays up for 3 seconds before the scene is reloaded; unlike the restart,
    // this way out does not set checkFromGameOver.
    Invoke(&GameOverPannel::AfterHomeClicked, kHomeDelay);
}

void GameOverPannel::AfterHomeClicked() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

void GameOverPannel::ReStart() {
    SetActiveIfSet(Loading, true);
    SetActiveIfSet(popup2xLoading, true);
    // Time stands still until the offer on the overlay is answered; both answers go through
    // OnNoButtonClicked, which starts it again.
    engine::Time::SetTimeScale(0.0f);
    ScriptDontDestory& kept = *ScriptDontDestory::Instance();
    kept.count = SaturatingAdd(kept.count, 1);
    CustomAnalytics::logDesignEvent("Restart_" + std::to_string(kept.count));
}

void GameOverPannel::OnNoButtonClicked() {
    engine::Time::SetTimeScale(1.0f);
    SetActiveIfSet(popup2xLoading, false);
    try {
        KeepHighScore();
    } catch (const std::exception& e) {
        // The next run starts even when the best score could not be kept.
        engine::Log::Warning(std::string("The best score could not be kept: ") + e.what());
    }
    // A second press begins the 5 seconds anew instead of leaving two waits that would each load
    // the scene.
    StopCoroutine("AfterLoadingCallbackEvents");
    StartCoroutine("AfterLoadingCallbackEvents", AfterLoadingCallbackEvents());
}

engine::Coroutine GameOverPannel::AfterLoadingCallbackEvents() {
    co_await engine::WaitForSeconds(kRestartWait);
    // The run's figures are read afresh, so coins doubled during the wait are in the entry that is
    // kept.
    KeepHighScore();
    ScriptDontDestory::Instance()->checkFromGameOver = true;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

// Either answer to the restart's offer leads into the next run: a video holds time while it
// shows, so the wait goes on once it closes, and at once when no video is ready.
void GameOverPannel::onRewarded2xClciked() {
    // Comes before the video because it sets time running; afterwards it would undo the hold the
    // video puts on time.
    OnNoButtonClicked();
    GameManager::CURRMODE = GameManager::DOUBLEREWARD;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

void GameOverPannel::Rewarded2xRewarded() {
    coinText->text = std::to_string(GamePlayGUI::Instance()->coinsCollected);
    savemetotalCoinText->text = std::to_string(Stats().CoinsCount());
}

void GameOverPannel::disableAdsPopUp() { SetActiveIfSet(videoAdsPopUp, false); }
