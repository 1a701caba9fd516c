#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// One voice of a synthesised clip: a tone gliding from one pitch to another under a
// soft attack/decay envelope, or filtered noise for whooshes.
struct Tone {
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float volume = 0.5f;
    bool noise = false;
};

engine::AudioClipPtr Synthesize(const std::string& name, const std::vector<Tone>& tones, int sampleRate = 44100);

// Every clip the sound manager names, keyed by its field name.
struct GameSounds {
    engine::AudioClipPtr gameplayMusic, menuMusic, jump, coin, powerUp, slide, highScore, buttonClick, popup,
        coinsReward, doubleCoins, letter;
};
const GameSounds& Sounds();

}  // namespace content
