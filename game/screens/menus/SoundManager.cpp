/*
 * Plays music and effects through four sources and applies the stored sound switch and volumes.
 * Awake mutes the audio system before anything is heard; Start then puts the music sources in
 * their group, applies the volumes and applies the switch to the sources. Muting and volume are
 * kept apart, so switching the sound back on brings back the player's volumes.
 */
#include "game/screens/menus/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameStats.h"

engine::Ref<SoundManager> SoundManager::instance;

// The scene is searched only while the cached reference is empty. The result may still be empty,
// which callers test for.
engine::Ref<SoundManager> SoundManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<SoundManager>();
    return instance;
}

// Before any behaviour of the scene starts a sound: a device plays a voice the moment it
// starts, before the sources could be muted in Start.
void SoundManager::Awake() {
    if (engine::AudioSystem* audio = gameObject().engine().TryService<engine::AudioSystem>()) {
        audio->SetMuted(!GameStats::StoredSoundOn());
    }
}

void SoundManager::Start() {
    for (const engine::Ref<engine::AudioSource>& music : {BGM, mainMenu}) {
        if (music) music->group = engine::AudioGroup::Music;
    }
    ApplyVolumes();
    // Also for a run started straight away, where no main menu applies it.
    if (const engine::Ref<GameManager> manager = GameManager::Instance(); manager && manager->gameStats) {
        // The setting is a text here: anything other than "False" counts as on.
        ApplySoundSetting(manager->gameStats->IsSoundOn() != "False");
    }
}

// The current game state picks the source, not the clip: the menu plays on BGM, the run on
// mainMenu, and the other one is stopped. Any other state leaves the playing music alone.
void SoundManager::Play_BGM(const engine::AudioClipPtr& clip) {
    switch (GameManager::Instance()->currentState) {
        case GameManager::GameState::MainMenu:
            BGM->clip = clip;
            BGM->Play();
            mainMenu->Stop();
            if (runLayers) runLayers->End();
            break;
        case GameManager::GameState::HUDController:
            mainMenu->clip = clip;
            mainMenu->Play();
            // Begun after the music, because the layers end themselves when they find their music
            // not playing.
            if (runLayers) runLayers->Begin();
            BGM->Stop();
            break;
        default: break;
    }
}

void SoundManager::Play_OtherLoop(const engine::AudioClipPtr& clip) {
    otherLoop->clip = clip;
    otherLoop->Play();
}

void SoundManager::Play_OneShot(const engine::AudioClipPtr& clip) {
    oneshot->Stop();
    oneshot->PlayOneShot(clip);
}

void SoundManager::PlayCoinsReward() { oneshot->PlayOneShot(coinsReward); }
void SoundManager::PlayCoins2XSound() { oneshot->PlayOneShot(coins2X); }
void SoundManager::PlayPopupSound() { oneshot->PlayOneShot(popupsSound); }
void SoundManager::PlayTick() { oneshot->PlayOneShot(_buttonClickSound); }
void SoundManager::AlphabetsSound() { oneshot->PlayOneShot(alphabetSound); }
void SoundManager::PowerUpSound() { oneshot->PlayOneShot(unicornPowerUpSound); }

void SoundManager::ApplySoundSetting(bool soundOn) {
    // The run's layers copy the mute of their music source in every LateUpdate while they play, so
    // the source's own flag matters beside the system-wide mute.
    for (const engine::Ref<engine::AudioSource>& source : {oneshot, otherLoop, BGM, mainMenu}) source->mute = !soundOn;
    if (engine::AudioSystem* audio = gameObject().engine().TryService<engine::AudioSystem>()) audio->SetMuted(!soundOn);
}

// A stored 1.7 reads as 1 and -0.2 as 0; NaN or infinity reads as full volume.
float SoundManager::StoredVolume(const char* key) {
    const float volume = engine::PlayerPrefs::GetFloat(key, 1.0f);
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void SoundManager::SetVolume(const char* key, float volume) {
    engine::PlayerPrefs::SetFloat(key, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
    ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
    engine::AudioSystem* audio = gameObject().engine().TryService<engine::AudioSystem>();
    if (!audio) return;
    audio->SetGroupVolume(engine::AudioGroup::Music, StoredVolume(kMusicVolumeKey));
    audio->SetGroupVolume(engine::AudioGroup::Effects, StoredVolume(kEffectsVolumeKey));
}
