#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// The player's two volume settings: each source is heard at its own volume times its group's.
enum class AudioGroup { Effects, Music };

// Plays clips from an object: one main clip (Play, optionally looping) plus any number of
// overlapping one-shot voices. Stop silences them all.
class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    float panStereo = 0.0f;  // -1 heard on the left only, 1 on the right only
    bool mute = false;
    bool playOnAwake = false;
    AudioGroup group = AudioGroup::Effects;

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

private:
    AudioSystem* system() const;
};

}  // namespace engine
