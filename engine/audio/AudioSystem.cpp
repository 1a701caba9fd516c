#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::Start(const AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot) {
    played_.push_back({source.name(), clip->name, oneShot});
    voices_.push_back({&source, std::move(clip), 0.0, volumeScale, loop, oneShot});
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioSystem::StopMain(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; });
}

void AudioSystem::BeginFrame() {
    if (paused_) return;
    const double dt = Engine::current().time().unscaledDeltaTime;
    for (Voice& v : voices_) v.position += dt;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.clip->length(); });
}

}  // namespace engine
