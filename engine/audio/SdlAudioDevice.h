#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

// The default output device through SDL, 44.1 kHz float stereo (SDL converts if the
// hardware wants something else). SDL's audio thread calls the mixer; nothing else of the
// engine is touched from there.
class SdlAudioDevice : public AudioDevice {
public:
    // Null when no device opens (no sound card, no sound server); that is logged once per
    // program and the game runs silent. The mixer must outlive the device.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void SetPaused(bool paused) override;

private:
    explicit SdlAudioDevice(std::uint32_t device) : device_(device) {}

    std::uint32_t device_;  // an SDL_AudioDeviceID
};

}  // namespace engine
