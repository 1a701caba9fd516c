#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// Layers that join the run's music as the runner gets further. All start with the music,
// so they play in step with it; each stays silent until the runner has come `joinsAt`
// units along the track and rises to full over the next kSwell units. They follow the music
// source's volume and mute, and stop when it stops.
class MusicLayers : public engine::Behaviour {
public:
    struct Layer {
        engine::Ref<engine::AudioSource> source;
        engine::AudioClipPtr clip;
        float joinsAt = 0.0f;
    };
    std::vector<Layer> layers;
    engine::Ref<engine::AudioSource> music;

    static constexpr float kSwell = 250.0f;

    // Each layer's share of the music's volume, 0 to 1, at a distance along the track.
    static float LevelAt(float joinsAt, float distance);

    void Begin();
    void End();

protected:
    void LateUpdate() override;

private:
    bool playing_ = false;
};
