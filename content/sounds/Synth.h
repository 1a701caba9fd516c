#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// The colour of a tone.
enum class Timbre {
    Pure,    // a sine: kick drums
    Soft,    // a sine with a little warmth: pads, bass, blips
    Bright,  // chime-like overtones: melodies, coins, sparkles
    Brass,   // many softened overtones: the fanfare
    Hiss,    // noise through a band-pass that follows the pitch: whooshes and snares
    Tick,    // noise through a high-pass: hi-hats (the top of every noise is cut near 8 kHz)
};

// One voice of a synthesised clip: a pitch gliding smoothly from one frequency to another
// under an envelope (a linear attack, an exponential decay, and a fade that reaches exactly
// zero at the end of the tone, so nothing clicks).
struct Tone {
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds, fade included
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float volume = 0.5f;
    Timbre timbre = Timbre::Soft;
    float attack = 0.005f;   // seconds
    float decay = 0.0f;      // seconds for the level to fall to about a third; 0 holds it
    float release = 0.015f;  // seconds of the closing fade
};

// Mixes the tones into a clip. With a loop length the clip is exactly that long and a tail
// running past the end carries on from its start, as it would when the loop repeats, so the
// loop point is seamless.
engine::AudioClipPtr Synthesize(const std::string& name, const std::vector<Tone>& tones, float loopSeconds = 0.0f,
                                int sampleRate = 44100);

// Every clip the sound manager names; each clip carries the name of its field there.
struct GameSounds {
    engine::AudioClipPtr gameplayMusic, menuMusic, jump, coin, powerUp, slide, highScore, buttonClick, popup,
        coinsReward, doubleCoins, letter;
    // Loops as long as the gameplay music that join it, in this order, as a run goes on:
    // the backbeat, the tune, a high arpeggio.
    std::vector<engine::AudioClipPtr> gameplayLayers;
    // Loops of places for scenery to place beside the track: wind for the left and the
    // right of a bridge (heard apart, not as one), and a tunnel's echo.
    std::array<engine::AudioClipPtr, 2> bridgeWind;
    engine::AudioClipPtr tunnelEcho;
};
const GameSounds& Sounds();

}  // namespace content
