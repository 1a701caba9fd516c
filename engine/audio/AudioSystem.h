#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The voices of every audio source, mixed by the mixer, and a record of what was started. With a device attached the voices move on as the device plays them. Without
// one (headless runs, tests, a machine with no sound) nothing is heard and the voices run
// out in real time, which keeps isPlaying honest; that is the null back-end.
class AudioSystem : public EngineSystem {
public:
    // The mixer must outlive the device, so the device is handed over to this system.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    bool hasDevice() const { return device_ != nullptr; }
    Mixer& mixer() { return mixer_; }

    void Start(const AudioSource& source, AudioClipPtr clip, bool loop, float volumeScale, bool oneShot);
    void StopAll(const AudioSource& source);
    void StopMain(const AudioSource& source);  // the clip started by Play, not its one-shots
    bool IsPlaying(const AudioSource& source) const;

    // Paused while the application is in the background: silent, and every voice stands still.
    void SetPaused(bool paused);
    // Held silent over the game's head (a full-screen ad), whatever the application's pause says.
    void SetHeld(bool held);
    bool paused() const { return mixer_.paused(); }

    // Clamped to 0..1; sounding voices take it on the next frame.
    void SetGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groups_.at(static_cast<std::size_t>(group)); }

    // Every source silent whatever its own mute says, those made later too: the player's
    // sound switch. Sounding voices take it on the next frame.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    // Where sounds placed in the world are heard from (the AudioListener that is enabled).
    void SetListener(Ref<const Transform> listener) { listener_ = std::move(listener); }
    const Transform* listener() const { return listener_.get(); }

    const PlayRecord& played() const { return played_; }

    void BeginFrame() override;

private:
    struct Speaker {
        Ref<const AudioSource> source;
        Mixer::SourceId id;
    };

    // The mixer never reads an engine object: each frame it gets copies of the volume and
    // mute of every source that is sounding.
    void CopyLevels();
    Mixer::Level LevelOf(const AudioSource& source) const;
    void ApplyPause();

    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;  // declared after the mixer: it stops first
    std::vector<Speaker> speakers_;
    PlayRecord played_;
    bool applicationPaused_ = false;
    bool held_ = false;
    bool muted_ = false;
    Ref<const Transform> listener_;
    std::array<float, 2> groups_{1.0f, 1.0f};  // by AudioGroup
    double framesOwed_ = 0.0;  // fraction of an output frame not yet run out without a device
};

}  // namespace engine
