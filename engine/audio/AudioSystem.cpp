/*
 * Sources start and stop voices in the mixer here, keyed by the source's serial number. Each frame
 * the current volume, mute and pan of the sources with voices are copied to the mixer, so changes
 * reach sounds already playing. Without a device, the frame clock then advances the voices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

Mixer::Level AudioSystem::LevelOf(const AudioSource& source) const {
    return {source.volume * groupVolume(source.group), source.mute || muted_, source.panStereo};
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    // Clamping would let NaN through, so a volume that isn't finite becomes full volume.
    groups_.at(static_cast<std::size_t>(group)) = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    if (device_) device_->SetPaused(paused());
}

void AudioSystem::Start(const AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot) {
    played_.Add({source.name(), clip->name, oneShot});
    const Mixer::SourceId id = source.serial();
    // One entry per source is enough, however many voices it has, since levels are set by id.
    if (std::none_of(speakers_.begin(), speakers_.end(), [id](const Speaker& s) { return s.id == id; })) {
        speakers_.push_back({Ref<const AudioSource>(source), id});
    }
    mixer_.Start(id, std::move(clip), LevelOf(source), volumeScale, loop, oneShot);
}

void AudioSystem::StopAll(const AudioSource& source) { mixer_.StopAll(source.serial()); }

void AudioSystem::StopMain(const AudioSource& source) { mixer_.StopMain(source.serial()); }

bool AudioSystem::IsPlaying(const AudioSource& source) const { return mixer_.IsPlaying(source.serial()); }

void AudioSystem::SetPaused(bool paused) {
    applicationPaused_ = paused;
    ApplyPause();
}

void AudioSystem::SetHeld(bool held) {
    held_ = held;
    ApplyPause();
}

void AudioSystem::ApplyPause() {
    // The two reasons are kept apart, so lifting one doesn't resume sound while the other holds.
    const bool silent = applicationPaused_ || held_;
    mixer_.SetPaused(silent);
    if (device_) device_->SetPaused(silent);
}

void AudioSystem::CopyLevels() {
    std::erase_if(speakers_, [this](const Speaker& s) {
        const AudioSource* source = s.source.get();
        if (!source) {
            mixer_.StopAll(s.id);  // destroyed before it could stop its voices
            return true;
        }
        // A source without voices needs no updates; Start lists it again.
        if (!mixer_.IsPlaying(s.id)) return true;
        mixer_.SetLevel(s.id, LevelOf(*source));
        return false;
    });
}

void AudioSystem::BeginFrame() {
    CopyLevels();
    if (device_) return;
    framesOwed_ += Engine::current().time().unscaledDeltaTime * mixer_.sampleRate();
    // Only whole frames can be advanced, so the fraction carries over: 441.6 owed advances 441 and
    // leaves 0.6 for the next frame.
    const double whole = std::floor(framesOwed_);
    framesOwed_ -= whole;
    mixer_.Advance(static_cast<std::size_t>(whole));
}

}  // namespace engine
