#include "game/screens/menus/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "game/screens/menus/SoundManager.h"

namespace {

void Store(const char* key, float volume) {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->SetVolume(key, volume);
}

}  // namespace

void SettingsScreen::Awake() {
    musicSlider->onValueChanged.Add([](float volume) { Store(SoundManager::kMusicVolumeKey, volume); });
    effectsSlider->onValueChanged.Add([](float volume) { Store(SoundManager::kEffectsVolumeKey, volume); });
}

void SettingsScreen::OnEnable() {
    musicSlider->SetValue(SoundManager::StoredVolume(SoundManager::kMusicVolumeKey));
    effectsSlider->SetValue(SoundManager::StoredVolume(SoundManager::kEffectsVolumeKey));
}

void SettingsScreen::Close() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
    gameObject().SetActive(false);
}
