#pragma once

namespace engine {

// A sound output that pulls frames from the mixer on a thread of its own. Voices then move
// on by what the device played; with no device the audio system moves them on in real time.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
