/*
 * Pays the free-coins reward step by step, with the progress held by the caller, and gives several
 * screens the same popup sound and scene reload.
 */
#include "game/screens/menus/ShopSteps.h"

#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/SoundManager.h"

namespace {

constexpr int kCoinsPerStep = 10;

}  // namespace

bool PayRewardStep(int& counter) {
    // From 0, twenty calls pay 10 coins each and return true; the twenty-first pays nothing and
    // resets the counter for the next reward.
    if (counter >= kRewardCoins) {
        counter = 0;
        return false;
    }
    counter += kCoinsPerStep;
    GameManager::Instance()->gameStats->AddCoins(kCoinsPerStep);
    return true;
}

void PlayPopupSound() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
}

void ReloadGameScene() {
    PlayPopupSound();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}
