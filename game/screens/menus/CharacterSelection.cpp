#include "game/screens/menus/CharacterSelection.h"

#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/CustomAnalytics.h"
#include "game/support/OptionalObjects.h"

namespace {

constexpr int kRewardCoins = 200;

void ReloadScene() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}

}  // namespace

void CharacterSelection::Start() { CustomAnalytics::logDesignEvent("CharacterSelection"); }

void CharacterSelection::Store() { MenuManager::Instance()->PushMenu(ScreenState::STORE); }
void CharacterSelection::PowerUps() { Store(); }
void CharacterSelection::Home() { ReloadScene(); }
void CharacterSelection::CharacterSelect_Home() { ReloadScene(); }

void CharacterSelection::RewardedButtonClick() {
    GameManager::CURRMODE = GameManager::FREECOINS;
    SetActiveIfSet(rewardedPopup, true);
}

void CharacterSelection::RewardAfterVideo() {
    GameManager::CURRMODE = -1;
    GameManager::Instance()->gameStats->AddCoins(kRewardCoins);
}

void CharacterSelection::PopupSound() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
}
