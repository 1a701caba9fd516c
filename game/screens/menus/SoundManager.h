#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/screens/menus/MusicLayers.h"

// The one way the game plays music and effects: four sources and the clips.
class SoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> BGM;       // music while the main menu is current
    engine::Ref<engine::AudioSource> oneshot;   // effects
    engine::Ref<engine::AudioSource> otherLoop;
    engine::AudioClipPtr bgm;                   // gameplay music
    engine::Ref<engine::AudioSource> mainMenu;  // music while the run's HUD is current
    engine::AudioClipPtr mainMenuBG;            // main-menu music
    engine::AudioClipPtr _buttonClickSound, _coinsPickUp, _jumpSound, _highScoreSound, _Slide, unicornPowerUpSound,
        alphabetSound, coinsReward, coins2X, popupsSound;
    engine::AudioClipPtr _deathSound, _objectPickUp, _SlideSound, _hitCar, _Running;
    engine::Ref<MusicLayers> runLayers;  // join the gameplay music on mainMenu as a run goes on

    static engine::Ref<SoundManager> Instance();

    void Play_BGM(const engine::AudioClipPtr& clip);
    void Play_OtherLoop(const engine::AudioClipPtr& clip);
    // Cuts whatever effect is playing.
    void Play_OneShot(const engine::AudioClipPtr& clip);
    // These overlap whatever is playing.
    void PlayCoinsReward();
    void PlayCoins2XSound();
    void PlayPopupSound();
    // A power-up's last seconds tick away.
    void PlayTick();
    void AlphabetsSound();
    void PowerUpSound();
    // Off is off everywhere: the four sources are muted and so is every other source of the
    // game (music layers, places beside the track, buttons). The stored setting applies from
    // the first frame.
    void ApplySoundSetting(bool soundOn);

    // The player's music and effects volumes, 0 to 1, stored under these keys and applied
    // at once; never set they read as 1, and a stored value is kept within 0..1.
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";
    static float StoredVolume(const char* key);
    void SetVolume(const char* key, float volume);
    void ApplyVolumes();

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<SoundManager> instance;
};
