#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace content {
namespace {

// A short attack and an exponential tail keep every effect free of clicks.
float Envelope(float t, float duration) {
    const float attack = std::min(0.01f, duration * 0.2f);
    if (t < attack) return t / attack;
    return std::exp(-4.0f * (t - attack) / std::max(duration - attack, 1e-3f));
}

// Triangle-ish timbre: a sine with a little third harmonic, softer than a square.
float Voice(float phase) { return std::sin(phase) + 0.15f * std::sin(3.0f * phase); }

float MidiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

std::vector<Tone> Melody(const std::vector<int>& notes, float beat, float volume, int transpose = 0) {
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] < 0) continue;  // rest
        const float hz = MidiHz(notes[i] + transpose);
        tones.push_back({static_cast<float>(i) * beat, beat * 0.95f, hz, hz, volume, false});
    }
    return tones;
}

std::vector<Tone> Concat(std::vector<Tone> a, const std::vector<Tone>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

engine::AudioClipPtr Synthesize(const std::string& name, const std::vector<Tone>& tones, int sampleRate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    float length = 0.0f;
    for (const Tone& t : tones) length = std::max(length, t.start + t.duration);
    clip->samples.assign(static_cast<std::size_t>(length * static_cast<float>(sampleRate)) + 1, 0.0f);
    std::uint32_t noiseState = 0x9E3779B9u;
    for (const Tone& t : tones) {
        const auto first = static_cast<std::size_t>(t.start * static_cast<float>(sampleRate));
        const auto count = static_cast<std::size_t>(t.duration * static_cast<float>(sampleRate));
        float phase = 0.0f;
        float smoothed = 0.0f;
        for (std::size_t i = 0; i < count && first + i < clip->samples.size(); ++i) {
            const float local = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float hz = t.fromHz + (t.toHz - t.fromHz) * (local / t.duration);
            phase += 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(sampleRate);
            float value;
            if (t.noise) {
                noiseState = noiseState * 1664525u + 1013904223u;
                const float white = static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
                // A one-pole low-pass whose cut-off follows the glide makes the whoosh.
                const float k = std::clamp(hz / static_cast<float>(sampleRate) * 6.0f, 0.01f, 1.0f);
                smoothed += k * (white - smoothed);
                value = smoothed;
            } else {
                value = Voice(phase);
            }
            clip->samples[first + i] += value * t.volume * Envelope(local, t.duration);
        }
    }
    for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

const GameSounds& Sounds() {
    static const GameSounds sounds = [] {
        GameSounds s;
        // C major, a few bars each; the gameplay loop is brisker than the menu's.
        const std::vector<int> lead = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71};
        const std::vector<int> bass = {48, -1, 55, -1, 50, -1, 57, -1, 48, -1, 55, -1, 43, -1, 50, -1};
        s.gameplayMusic = Synthesize("bgm", Concat(Melody(lead, 0.18f, 0.18f), Melody(bass, 0.18f, 0.22f)));
        const std::vector<int> calm = {60, 64, 67, 72, 69, 65, 67, 64, 62, 65, 69, 67, 64, 60, 62, 59};
        s.menuMusic = Synthesize("mainMenuBG", Concat(Melody(calm, 0.3f, 0.16f), Melody(bass, 0.3f, 0.18f, -12)));
        s.jump = Synthesize("_jumpSound", {{0.0f, 0.16f, 420.0f, 900.0f, 0.45f, false}});
        s.coin = Synthesize("_coinsPickUp", {{0.0f, 0.07f, MidiHz(88), MidiHz(88), 0.35f, false},
                                             {0.06f, 0.18f, MidiHz(93), MidiHz(93), 0.35f, false}});
        s.slide = Synthesize("_Slide", {{0.0f, 0.28f, 1800.0f, 300.0f, 0.5f, true}});
        s.powerUp = Synthesize("unicornPowerUpSound", Melody({84, 88, 91, 96, 100}, 0.05f, 0.3f));
        s.highScore = Synthesize("_highScoreSound", Concat(Melody({72, 76, 79}, 0.12f, 0.35f),
                                                           {{0.36f, 0.6f, MidiHz(84), MidiHz(84), 0.4f, false}}));
        s.buttonClick = Synthesize("_buttonClickSound", {{0.0f, 0.05f, 1200.0f, 900.0f, 0.35f, false}});
        s.popup = Synthesize("popupsSound", {{0.0f, 0.12f, 500.0f, 760.0f, 0.35f, false}});
        s.coinsReward = Synthesize("coinsReward", Melody({79, 84, 88, 91, 96, 91, 96}, 0.06f, 0.3f));
        s.doubleCoins = Synthesize("coins2X", Melody({88, 93, 88, 93}, 0.05f, 0.3f));
        s.letter = Synthesize("alphabetSound", Melody({76, 81, 88}, 0.07f, 0.35f));
        return s;
    }();
    return sounds;
}

}  // namespace content
