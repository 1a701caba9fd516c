/*
 * Moves the shared Game::gameState through a run and times the steps around a crash and a revive.
 * Start sets the opening phase and, after a game over that asked for it, goes straight into a new
 * run. GameIsOver sets the final phase and leaves the screen to GamePlayGUI after a delay. For a
 * revive, PlayerColider and BlinkingOfAnObjectStart each start their own timers, and the blinking
 * ends by setting GameManager::BlinkingCol, which the runner's contact rules read as the end of
 * the protection.
 */
#include "game/gameplay/GamePlayManager.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/runner/BrightFlash.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/run/HudController.h"
#include "game/track/PlatformManager.h"

using engine::Ref;

namespace {

constexpr float kGameOverScreenDelay = 1.0f;
constexpr float kCollisionsBackDelay = 7.0f;
constexpr float kSpriteAnimBackDelay = 1.0f;
constexpr double kBlinkHalfPeriod = 0.157;
// The loop counts from 0 up to and including this value: 21 rounds of two 0.157 s halves make
// about 6.6 s.
constexpr int kLastBlink = 20;  // the body lights up and comes back 21 times

}  // namespace

Ref<GamePlayManager> GamePlayManager::instance;

Ref<GamePlayManager> GamePlayManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<GamePlayManager>();
    return instance;
}

void GamePlayManager::Awake() { instance = this; }

void GamePlayManager::Start() {
    Game::gameState = Game::GameState::Start;
    if (const Ref<SoundManager> sound = SoundManager::Instance()) {
        sound->BGM->volume = 1.0f;
        sound->otherLoop->Stop();
        sound->Play_BGM(sound->bgm);
    }
    const Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance();
    // A one-time request kept across the scene change: the track starts, the runner appears and
    // the HUD opens at once. Clearing the flag at the end keeps the next scene start from doing
    // the same.
    if (kept && kept->checkFromGameOver) {
        PlatformManager::instance->gameStartFunction();
        if (player) player->SetActive(true);
        MenuManager::Instance()->PushMenu(GameManager::GameState::HUDController);
        kept->checkFromGameOver = false;
    }
}

void GamePlayManager::GameIsOver() {
    // Several contacts can report the same crash; without this return each would schedule another
    // game-over screen.
    if (Game::gameState == Game::GameState::GameOver) return;
    Game::gameState = Game::GameState::GameOver;
    if (const Ref<PlayerScript> runner = PlayerScript::instance) PlayClip(runner->playerFBX, "DeathOne");
    GamePlayGUI::Instance()->Invoke(&GamePlayGUI::ShowGameOverPopup, kGameOverScreenDelay);
}

void GamePlayManager::StartGame() {
    if (Game::gameState != Game::GameState::Playing) Game::gameState = Game::GameState::Playing;
}

// The 7 s outlast the roughly 6.6 s of blinking when both start together, so collisions return
// after the body has stopped flashing.
void GamePlayManager::PlayerColider() { Invoke(&GamePlayManager::Collider, kCollisionsBackDelay); }

void GamePlayManager::Collider() {
    player->GetComponent<engine::CharacterController>()->SetDetectCollisions(true);
    // The revive stopped the magnet's pull; it starts again with the collisions.
    if (PlayerPowerManager::instance->isMagnetEnabled) {
        if (const Ref<CoinScript> coin = CoinScript::Instance) coin->moveCoinTowardsPlayer = true;
    }
}

void GamePlayManager::BlinkingOfAnObjectStart() {
    Invoke(&GamePlayManager::a, kSpriteAnimBackDelay);
    StartCoroutine("PlayerBlinking", PlayerBlinking());
}

void GamePlayManager::a() {
    const Ref<engine::GameObject> spriteAnim = HudController::Instance()->doubleTapSpriteAnim;
    spriteAnim->transform().SetLocalScale(glm::vec3(1.0f));
    spriteAnim->SetActive(false);
}

// Each round ends with the body dark again, so the runner is left in its normal look. BlinkingCol
// is only set here, not cleared: the hurdle rules are held off only if it was already false when
// the blinking began.
engine::Coroutine GamePlayManager::PlayerBlinking() {
    for (int i = 0; i <= kLastBlink; ++i) {
        SetPlayerMeshBright(true);
        co_await engine::WaitForSeconds(kBlinkHalfPeriod);
        SetPlayerMeshBright(false);
        co_await engine::WaitForSeconds(kBlinkHalfPeriod);
    }
    GameManager::BlinkingCol = true;
}

// The blink lights the body up rather than hiding it, so the player never loses sight of the
// runner. The selected character is read at every step, as a character change would show at once.
void GamePlayManager::SetPlayerMeshBright(bool bright) const {
    const Ref<GameManager> manager = GameManager::Instance();
    // A negative selection becomes a huge unsigned value, so the one range check below rejects it
    // as well.
    const auto index = static_cast<std::size_t>(manager->gameStats->PlayerSelect());
    if (index >= manager->meshOfPlayer.size()) return;
    const Ref<engine::GameObject> mesh = manager->meshOfPlayer[index];
    if (!mesh) return;
    // The flash component is added on the first blink of a model and found again on later ones.
    Ref<BrightFlash> flash = mesh->GetComponent<BrightFlash>();
    if (!flash) flash = mesh->AddComponent<BrightFlash>();
    flash->SetBright(bright);
}
