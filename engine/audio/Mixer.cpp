/*
 * Keeps the list of sounding voices and turns it into output frames. Start adds a voice; from then
 * on Mix, when a device pulls sound, or Advance, when none plays, moves it along its clip through
 * the shared Step. A voice leaves the list when it is stopped or when Step says that its clip has
 * ended. One mutex guards the list and the pause flag, since the pulling may happen on another
 * thread.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Mixer::Start(SourceId source, AudioClipPtr clip, Level level, float volumeScale, bool loop, bool oneShot) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;  // nothing to hear; it has already ended
    // A 22050 Hz clip in a 44100 Hz mixer gets a step of 0.5, so each of its samples lasts two
    // output frames.
    const double step = static_cast<double>(clip->sampleRate) / sampleRate_;
    std::lock_guard lock(mutex_);
    voices_.push_back({source, std::move(clip), 0.0, step, volumeScale, level, loop, oneShot});
}

void Mixer::StopAll(SourceId source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void Mixer::StopMain(SourceId source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source && !v.oneShot; });
}

bool Mixer::IsPlaying(SourceId source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; });
}

void Mixer::SetLevel(SourceId source, Level level) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.source == source) v.level = level;
    }
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

bool Mixer::Step(Voice& voice, double frames) {
    voice.position += voice.step * frames;
    const auto length = static_cast<double>(voice.clip->samples.size());
    if (voice.position < length) return true;
    if (!voice.loop) return false;
    // The remainder keeps the overshoot, so a loop stays in time: in a clip of 100 samples,
    // position 100.5 becomes 0.5. It also copes with an Advance that passes the end several times.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void Mixer::Mix(float* out, std::size_t frames, int channels) {
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    std::fill(out, out + frames * width, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // The first frames (mono) or 2 x frames (stereo) floats of the buffer hold the sums; they
    // are spread over the channels afterwards, back to front so nothing is overwritten
    // before it is read.
    const bool stereo = width >= 2;
    std::erase_if(voices_, [&](Voice& v) {
        const float gain = v.level.mute ? 0.0f : v.level.volume * v.volumeScale;
        const Gains sides = stereo ? PanGains(v.level.pan) : Gains{1.0f, 1.0f};
        const float left = gain * sides.left;
        const float right = gain * sides.right;
        for (std::size_t f = 0; f < frames; ++f) {
            const float sample = v.clip->Sample(static_cast<std::size_t>(v.position));
            if (stereo) {
                out[2 * f] += sample * left;
                out[2 * f + 1] += sample * right;
            } else {
                out[f] += sample * gain;
            }
            // Stepping before the next read keeps the position inside the clip. A voice that ends
            // here adds nothing to the remaining frames.
            if (!Step(v, 1.0)) return true;
        }
        return false;
    });
    // With six channels, frame 1 is read from floats 2 and 3 and written to 6 to 11; frame 0 may
    // then overwrite 2 and 3.
    for (std::size_t f = frames; f-- > 0;) {
        if (!stereo) {
            out[f] = Limit(out[f]);
            continue;
        }
        const float left = Limit(out[2 * f]);
        const float right = Limit(out[2 * f + 1]);
        const float middle = 0.5f * (left + right);
        for (std::size_t c = width; c-- > 2;) out[f * width + c] = middle;
        out[f * width + 1] = right;
        out[f * width] = left;
    }
}

void Mixer::Advance(std::size_t frames) {
    std::lock_guard lock(mutex_);
    if (paused_) return;
    std::erase_if(voices_, [frames](Voice& v) { return !Step(v, static_cast<double>(frames)); });
}

Mixer::Gains Mixer::PanGains(float pan) {
    const float clamped = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Maps -1..1 to 0..pi/2. A pan of 0 gives pi/4, where both gains come to 1; towards an end the
    // near side would grow to 1.41 and is held at 1.
    const float angle = (clamped + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return {std::min(1.0f, std::numbers::sqrt2_v<float> * std::cos(angle)),
            std::min(1.0f, std::numbers::sqrt2_v<float> * std::sin(angle))};
}

float Mixer::Limit(float sample) {
    const float size = std::abs(sample);
    if (size <= kKnee) return sample;
    // tanh leaves the knee with slope 1, so the bend has no corner.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, sample);
}

}  // namespace engine
