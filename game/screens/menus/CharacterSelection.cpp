/*
 * Handles the buttons around the character carousel: both home buttons reload the game scene, and
 * the store and power-up buttons both push the store. The video offer spans two calls:
 * RewardedButtonClick sets CURRMODE to FREECOINS and opens the popup, and RewardAfterVideo resets
 * it to -1 and adds kRewardCoins.
 */
#include "game/screens/menus/CharacterSelection.h"

#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/ShopSteps.h"
#include "game/services/CustomAnalytics.h"
#include "game/support/OptionalObjects.h"

void CharacterSelection::Start() { CustomAnalytics::logDesignEvent("CharacterSelection"); }

void CharacterSelection::Store() { MenuManager::Instance()->PushMenu(ScreenState::STORE); }
void CharacterSelection::PowerUps() { Store(); }
void CharacterSelection::Home() { ReloadGameScene(); }
void CharacterSelection::CharacterSelect_Home() { ReloadGameScene(); }

void CharacterSelection::RewardedButtonClick() {
    GameManager::CURRMODE = GameManager::FREECOINS;
    SetActiveIfSet(rewardedPopup, true);
}

void CharacterSelection::RewardAfterVideo() {
    GameManager::CURRMODE = -1;
    GameManager::Instance()->gameStats->AddCoins(kRewardCoins);
}

void CharacterSelection::PopupSound() { PlayPopupSound(); }
