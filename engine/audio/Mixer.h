#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sums the playing voices into interleaved float frames. It knows no device and no engine
// object: sources are plain ids, and their volume and mute are copies pushed by the main
// thread. Every call takes the mixer's lock, so a device may pull frames from its own
// thread while the game starts and stops voices.
class Mixer {
public:
    using SourceId = std::uint64_t;

    struct Level {
        float volume = 1.0f;
        bool mute = false;
        float pan = 0.0f;  // -1 left only, 0 centred, 1 right only
    };

    explicit Mixer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    void Start(SourceId source, AudioClipPtr clip, Level level, float volumeScale, bool loop, bool oneShot);
    void StopAll(SourceId source);
    void StopMain(SourceId source);  // the voice started by Play, not the source's one-shots
    bool IsPlaying(SourceId source) const;
    void SetLevel(SourceId source, Level level);

    // A paused mixer writes silence and its voices stand still.
    void SetPaused(bool paused);
    bool paused() const;

    // Writes frames x channels interleaved samples and moves every voice on by as many
    // frames. With two channels or more each voice is panned between the first two (the
    // others get their middle); one channel gets every voice whole. Muted voices move on too.
    void Mix(float* out, std::size_t frames, int channels);
    // Moves the voices on without producing sound: how time passes when no device plays.
    void Advance(std::size_t frames);

    // Keeps a loud sum of overlapping voices inside [-1, 1] without a hard edge: unchanged
    // up to the knee, then bending smoothly towards full scale.
    static float Limit(float sample);
    static constexpr float kKnee = 0.6f;

    // The gains of the left and right channel at a pan: 1 on both in the middle, and a
    // side falls to 0 as the other reaches full scale, along a quarter circle so a sound
    // moving across keeps its loudness. A pan outside -1..1 counts as the nearest end.
    struct Gains {
        float left, right;
    };
    static Gains PanGains(float pan);

private:
    struct Voice {
        SourceId source;
        AudioClipPtr clip;
        double position;  // in the clip's own samples
        double step;      // clip samples per output frame
        float volumeScale;
        Level level;
        bool loop;
        bool oneShot;
    };

    // Moves a voice on; false once a clip that does not loop has ended.
    static bool Step(Voice& voice, double frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
