/*
 * Connects the settings popup's controls to stored preferences. Slider moves go through
 * SoundManager, which stores and applies the volume; the two switches flip a stored value and then
 * redraw. ShowStored reads the preferences back instead of keeping copies here, so a change must
 * be stored before it is called.
 */
#include "game/screens/menus/SettingsScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/ColourPalette.h"

namespace {

bool ReducedMotion() { return engine::PlayerPrefs::GetInt(SettingsScreen::kReducedMotionKey) != 0; }

void Store(const char* key, float volume) {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->SetVolume(key, volume);
}

}  // namespace

void SettingsScreen::Awake() {
    // Added in Awake because OnEnable runs at each opening and would add the listeners again.
    musicSlider->onValueChanged.Add([](float volume) { Store(SoundManager::kMusicVolumeKey, volume); });
    effectsSlider->onValueChanged.Add([](float volume) { Store(SoundManager::kEffectsVolumeKey, volume); });
}

void SettingsScreen::OnEnable() { ShowStored(); }

void SettingsScreen::ShowStored() {
    musicSlider->SetValue(SoundManager::StoredVolume(SoundManager::kMusicVolumeKey));
    effectsSlider->SetValue(SoundManager::StoredVolume(SoundManager::kEffectsVolumeKey));
    if (motionLabel) motionLabel->text = ReducedMotion() ? "Reduced motion: on" : "Reduced motion: off";
    if (paletteLabel) paletteLabel->text = ColourPalette::ColourBlindStored() ? "Colour-blind colours: on" : "Colour-blind colours: off";
}

void SettingsScreen::ApplyReducedMotion() {
    if (auto* ui = engine::Engine::current().TryService<engine::UiSystem>()) {
        // Writing 1 when the setting is off restores full-length transitions after a switch back.
        ui->transitionScale = ReducedMotion() ? kReducedTransitionScale : 1.0f;
    }
}

void SettingsScreen::ToggleReducedMotion() {
    // Stored first, because both calls below read the preference; any value but 0 counts as on and
    // flips to 0.
    engine::PlayerPrefs::SetInt(kReducedMotionKey, ReducedMotion() ? 0 : 1);
    ApplyReducedMotion();
    ShowStored();
}

void SettingsScreen::ToggleColourBlindPalette() {
    ColourPalette::Toggle();
    ShowStored();
}

void SettingsScreen::Close() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
    gameObject().SetActive(false);
}
