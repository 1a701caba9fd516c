#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// The voices of every audio source and a record of what was started, in order.
// Without a device the voices simply run out in real time, which keeps isPlaying honest
// in headless runs and tests.
class AudioSystem : public EngineSystem {
public:
    struct Played {
        std::string source;  // the object that carries the source
        std::string clip;
        bool oneShot;
    };

    void Start(const AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot);
    void StopAll(const AudioSource& source);
    void StopMain(const AudioSource& source);  // the clip started by Play, not its one-shots
    bool IsPlaying(const AudioSource& source) const;

    // Paused while the application is in the background.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    const std::vector<Played>& played() const { return played_; }

    void BeginFrame() override;

private:
    struct Voice {
        const AudioSource* source;
        AudioClipPtr clip;
        double position;  // seconds into the clip
        float volumeScale;
        bool loop;
        bool oneShot;
    };

    std::vector<Voice> voices_;
    std::vector<Played> played_;
    bool paused_ = false;
};

}  // namespace engine
