/*
 * Fades extra music layers in as the runner gets further. Begin starts them silent, LateUpdate
 * then sets their volumes from the distance, and End stops them once the music has stopped.
 */
#include "game/screens/menus/MusicLayers.h"

#include <algorithm>
#include <cmath>

#include "game/runner/PlayerScript.h"

// With joinsAt 500, distance 625 gives 125 / 250 = 0.5, and 750 or more gives 1. A distance that
// is not finite gives silence, since clamp would let NaN through.
float MusicLayers::LevelAt(float joinsAt, float distance) {
    if (!std::isfinite(distance)) return 0.0f;
    return std::clamp((distance - joinsAt) / kSwell, 0.0f, 1.0f);
}

void MusicLayers::Begin() {
    for (const Layer& layer : layers) {
        if (!layer.source) continue;
        layer.source->clip = layer.clip;
        layer.source->loop = true;
        layer.source->volume = 0.0f;
        layer.source->Play();
    }
    playing_ = true;
}

void MusicLayers::End() {
    for (const Layer& layer : layers) {
        if (layer.source) layer.source->Stop();
    }
    playing_ = false;
}

void MusicLayers::LateUpdate() {
    if (!playing_) return;
    if (!music || !music->isPlaying()) {
        End();
        return;
    }
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    const float distance = runner ? runner->transform().position().z : 0.0f;
    for (const Layer& layer : layers) {
        if (!layer.source) continue;
        layer.source->volume = music->volume * LevelAt(layer.joinsAt, distance);
        layer.source->mute = music->mute;
    }
}
