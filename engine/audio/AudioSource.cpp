/*
 * Play and stop requests become voices in the engine's audio system; without that service they do
 * nothing and isPlaying is false.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSystem* AudioSource::system() const { return gameObject().engine().TryService<AudioSystem>(); }

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    // Otherwise a looping voice would sound on until CopyLevels finds the source gone.
    if (AudioSystem* s = system()) s->StopAll(*this);
}

void AudioSource::Play() {
    AudioSystem* s = system();
    if (!s || !clip) return;
    // Ends the previous main voice so the clip restarts, while one-shots keep sounding.
    s->StopMain(*this);
    s->Start(*this, clip, loop, 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    AudioSystem* s = system();
    if (!s || !oneShot) return;
    s->Start(*this, oneShot, false, volumeScale, true);
}

void AudioSource::Stop() {
    if (AudioSystem* s = system()) s->StopAll(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = system();
    return s && s->IsPlaying(*this);
}

}  // namespace engine
