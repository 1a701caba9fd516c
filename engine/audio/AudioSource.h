#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips from an object: one main clip (Play, optionally looping) plus any number of
// overlapping one-shot voices. Stop silences them all.
class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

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
