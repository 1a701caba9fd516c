/*
 * Plays the popup sound if a sound manager exists, and reloads the active scene by its name.
 */
#include "game/screens/menus/ShopSteps.h"

#include "engine/core/Engine.h"
#include "game/screens/menus/SoundManager.h"

void PlayPopupSound() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
}

void ReloadGameScene() {
    PlayPopupSound();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}
