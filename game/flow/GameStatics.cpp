/*
 * Sets the class-level state of the game's classes back one by one, which means that a static
 * added elsewhere needs its own line here or its value carries over from one test to the next.
 */
#include "game/flow/GameStatics.h"

#include "game/challenge/DailyChallengeManager.h"
#include "game/challenge/DailyMissionPanelScript.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/screens/run/HighScorePanelScript.h"
#include "game/screens/run/HudController.h"
#include "game/screens/run/PauseScreenScript.h"
#include "game/services/AdsManager.h"
#include "game/services/ColourPalette.h"
#include "game/track/PlatformManager.h"

void ResetGameStatics() {
    Game::gameState = Game::GameState::None;
    // A paid video leaves -1 here, so 0 has to be restored for the mode to read as it does at
    // program start.
    GameManager::CURRMODE = 0;
    GameManager::is2xRewardEnabled = false;
    GameManager::BlinkingCol = true;
    HudController::onPause = false;
    HighScorePanelScript::currntCharacter = 0;
    PlayerCollisionDetector::playerColliderOnWhichPatch = false;
    PlayerCollisionDetector::hurdlesIgnored = false;
    PlatformManager::whichHurdleGenerate = 0;
    PlatformManager::initialTrainGapChanger = true;
    PlatformManager::notGenerateHurdles = true;
    AdsManager::ResetStatics();
    DailyChallengeManager::Instance = nullptr;
    // With the cached panel dropped, the next Instance() call looks for the live one again.
    DailyMissionPanelScript::ResetInstance();
    PauseScreenScript::instance = nullptr;
    ColourPalette::ShowUsual();
}
