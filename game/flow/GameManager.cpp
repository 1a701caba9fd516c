/*
 * Keeps the shared state of a game scene and runs what hangs on it: mission records, the back key,
 * the timed unicorn run and the placing of power-ups. Awake sets the starting screen state, then
 * Start fills in missing mission keys and reads the stored counters. The unicorn run comes as a
 * pair of methods: the double tap swaps the runner for the unicorn and schedules the end, which
 * swaps them back. Screen changes are announced here, but the menu manager decides on them and
 * moves the current state.
 */
#include "game/flow/GameManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/flow/BackKey.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/progress/MissionKeys.h"
#include "game/progress/Missions.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/SettingsScreen.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/run/HudController.h"
#include "game/services/ColourPalette.h"
#include "game/track/PowerUpGenerator.h"

using engine::Ref;

int GameManager::CURRMODE = 0;
bool GameManager::is2xRewardEnabled = false;
bool GameManager::BlinkingCol = true;
Ref<GameManager> GameManager::instance;

// Searches the scene only while no reference is held. The result is still null when the scene has
// no GameManager, so callers that may run without one must check it.
Ref<GameManager> GameManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<GameManager>();
    return instance;
}

void GameManager::Awake() {
    currentState = initialState;
    if (engine::FindGameObjectsWithTag("GameManager").size() > 1) engine::Destroy(gameObject());
    // The handler does nothing; it keeps the event from ever being empty.
    Instance()->GameStateChanged.Add([](GameState) {});
    Instance()->isSoundPaused = false;
}

void GameManager::Start() {
    BlinkingCol = true;
    SettingsScreen::ApplyReducedMotion();
    ColourPalette::Apply();
    makeUIDirtyState();
    for (int i = 0; i < kMissionCount; ++i) {
        const std::string key = MissionKey(i);
        // Only missing keys are written, so mission progress from earlier runs is kept.
        if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetString(key, kMissionLocked);
    }
    missionThreeCounter = StoredMissionCount(kMagnetMission);
    missionSixCounter = StoredMissionCount(kUnicornChargeMission);
    missionSevenCounter = StoredMissionCount(kDoubleCoinsMission);
    missionEightCounter = StoredMissionCount(kRunsMission);
}

// A press of Escape is offered in a fixed order: first to a button on screen that leads back, then
// to an open side menu, and only on the bare main menu does it ask about leaving the game. Putting
// the exit popup earlier would open it over things the key should close first.
void GameManager::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || BackKey::PressBackButton(gameObject().engine())) return;
    if (currentState != GameState::MainMenu) return;
    const Ref<MainMenuScreen> menu = engine::FindObjectOfType<MainMenuScreen>();
    if (menu && menu->sideMenuOpen()) {
        menu->MenuBtnCallBack();
        return;
    }
    // An answered offer starts the run whatever key comes after it.
    if (menu && menu->runStarting()) return;
    SoundManager::Instance()->PlayPopupSound();
    MenuManager::Instance()->PushMenu(GameState::ExitPopUp);
}

// Listeners run before either field changes. currentState is left to the caller:
// MenuManager::Enter moves it on once the new screen is shown.
void GameManager::ChangeGameStateTo(GameState g) {
    GameStateChanged.Invoke(g);
    previousState = currentState;
}

void GameManager::makeUIDirtyState() {
    isUIStateDirty = true;
    Invoke(&GameManager::stopUIDirtyState, 2.0f);
}

void GameManager::stopUIDirtyState() { isUIStateDirty = false; }

void GameManager::TotalCoinsUpdate(int) {}

void GameManager::UnicornActiveOnDoubleTap() {
    const int charges = gameStats->UnicornPurchase();
    Ref<PlayerScript> runner = PlayerScript::instance;
    // No charge is spent while the runner plays its Flying clip, the one DisableUnicornRun picks
    // for a jetpack. With charges left, such a tap does nothing; the buying popup is only for a
    // count of zero or less.
    if (charges >= 1 && !IsPlayingClip(runner->playerFBX, "Flying")) {
        HudController::Instance()->doubleTapPowerBar->SetFillAmount(1.0f);
        HudController::Instance()->DisableDoubleTapIcon();  // the hint has done its work
        gameStats->SetUnicornPurchase(charges - 1);
        PlayerPowerManager::instance->isUnicornRunPower = true;
        girlsSittingOnUnicornAnim();
        runner->playerFBX->SetActive(false);
        runner->unicornFBX->SetActive(true);
        PlayClip(runner->unicornFBX, "UnicornRuns");
        // Drops an end that is still pending, so a second start is not cut short by the timer of
        // the first and lasts its full duration.
        CancelInvoke(&GameManager::DisableUnicornRun);
        Invoke(&GameManager::DisableUnicornRun, static_cast<float>(unicronPowerDuration));
    } else if (charges <= 0) {
        HudController::Instance()->DoubleTapBuyerPopUpActive();
    }
}

void GameManager::girlsSittingOnUnicornAnim() {
    for (const auto& rider : GamePlayManager::Instance()->unicornGirls) PlayClip(rider, "Flying");
}

void GameManager::DisableUnicornRun() {
    Ref<HudController> hud = HudController::Instance();
    Ref<PlayerScript> runner = PlayerScript::instance;
    hud->doubleTapPower->SetActive(false);
    PlayerPowerManager::instance->isUnicornRunPower = false;
    hud->doubleTapSpriteAnim->SetActive(false);
    runner->playerFBX->SetActive(true);
    runner->unicornFBX->SetActive(false);
    // The jetpack state may have changed during the ride, so the clip is chosen from how things
    // stand now, not from what played before.
    PlayClip(runner->playerFBX, PlayerPowerManager::instance->isJetpackEnabled ? "Flying" : "Run");
}

// Puts a random power-up into one of the three lanes, 20 units beyond the camera along z. Nothing
// is placed until the stored Tutorial value is 1.
void GameManager::PowerUpCreate() {
    if (engine::PlayerPrefs::GetInt("Tutorial") != 1) return;
    const auto& templates = PowerUpGenerator::instance->powerUps;
    // With no templates the draw below would get an upper end of -1, and at() would have nothing
    // to return.
    if (templates.empty()) return;
    pos = glm::vec3(lanePositions.at(static_cast<std::size_t>(engine::Random::Range(0, 2))), -1.2f,
                    engine::Camera::main()->transform().position().z + 20.0f);
    const int pick = engine::Random::Range(0, static_cast<int>(templates.size()) - 1);
    engine::Instantiate(templates.at(static_cast<std::size_t>(pick)), pos);
}

GameStats& Stats() { return *GameManager::Instance()->gameStats; }
