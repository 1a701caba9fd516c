#include "engine/audio/SdlAudioDevice.h"

#include <atomic>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: short enough for effects to feel immediate, long enough not to
// starve while a frame of software rendering holds the CPU.
constexpr Uint16 kBufferFrames = 1024;

void SDLCALL Pull(void* mixer, Uint8* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

void WarnSilentOnce(const std::string& why) {
    static std::atomic<bool> warned{false};
    if (warned.exchange(true)) return;
    Log::Warning("No audio device opened (" + why + "); the game runs silent");
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilentOnce(SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = Pull;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always
    // writes exactly this format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        WarnSilentOnce(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace engine
