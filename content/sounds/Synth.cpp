#include "content/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <tuple>

namespace content {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One period of a waveform, read with linear interpolation: far cheaper than a sine call
// per overtone per sample, which keeps start-up synthesis fast.
class Wavetable {
public:
    static constexpr std::size_t kSize = 2048;

    // Amplitudes of the 1st, 2nd, 3rd... harmonics; the result peaks at 1.
    Wavetable(std::initializer_list<float> harmonics) {
        float peak = 0.0f;
        for (std::size_t i = 0; i < kSize; ++i) {
            float value = 0.0f;
            float harmonic = 1.0f;
            for (float amplitude : harmonics) {
                value += amplitude * std::sin(kTwoPi * harmonic * static_cast<float>(i) / kSize);
                harmonic += 1.0f;
            }
            samples_.at(i) = value;
            peak = std::max(peak, std::abs(value));
        }
        for (float& s : samples_) s /= peak;
        samples_.at(kSize) = samples_.at(0);  // so interpolation past the last entry wraps
    }

    // phase in [0, 1)
    float At(float phase) const {
        const float x = phase * static_cast<float>(kSize);
        const int i = std::min(static_cast<int>(x), static_cast<int>(kSize) - 1);
        const float fraction = x - static_cast<float>(i);
        const auto at = static_cast<std::size_t>(i);
        return samples_[at] + fraction * (samples_[at + 1] - samples_[at]);
    }

private:
    std::array<float, kSize + 1> samples_{};
};

const Wavetable* TableOf(Timbre timbre) {
    static const Wavetable pure{1.0f};
    static const Wavetable soft{1.0f, 0.18f, 0.08f};
    static const Wavetable bright{1.0f, 0.4f, 0.18f, 0.08f, 0.04f};
    static const Wavetable brass{1.0f, 0.6f, 0.45f, 0.32f, 0.22f, 0.15f, 0.1f, 0.06f};
    switch (timbre) {
        case Timbre::Pure: return &pure;
        case Timbre::Soft: return &soft;
        case Timbre::Bright: return &bright;
        case Timbre::Brass: return &brass;
        case Timbre::Hiss:
        case Timbre::Tick: return nullptr;
    }
    return nullptr;
}

// A two-pole low-pass (the usual biquad at a Q of 1/sqrt 2) at a fixed corner.
class LowPass {
public:
    LowPass(float corner, float rate) {
        const float w = kTwoPi * corner / rate;
        const float alpha = std::sin(w) / std::numbers::sqrt2_v<float>;
        const float a0 = 1.0f + alpha;
        b1_ = (1.0f - std::cos(w)) / a0;
        b0_ = b1_ * 0.5f;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Next(float x) {
        const float y = b0_ * (x + x2_) + b1_ * x1_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, b1_, a1_, a2_;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// Filtered white noise; the cut-off follows the tone's gliding pitch. Everything then goes
// through a steep low-pass near 8 kHz: raw noise reaches the top of hearing, where a hat or
// a whoosh sounds like a click on a phone's small speaker instead of a soft "tss".
class Noise {
public:
    Noise(Timbre timbre, std::uint32_t seed, int sampleRate)
        : timbre_(timbre), state_(seed), top_{LowPass(Corner(sampleRate), static_cast<float>(sampleRate)),
                                               LowPass(Corner(sampleRate), static_cast<float>(sampleRate))} {}

    // cycles: the cut-off in cycles per sample
    float Next(float cycles) {
        state_ = state_ * 1664525u + 1013904223u;
        const float white = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // Both filters take the small-angle forms of their coefficients: a few percent off in
        // cut-off, which no ear tells apart in noise, and no exp or sin per sample.
        const float w = kTwoPi * std::min(cycles, 1.0f / 6.0f);  // where the band-pass stays stable
        float shaped = 0.0f;
        if (timbre_ == Timbre::Tick) {
            // What a one-pole low-pass takes away is the high end.
            low_ += w / (1.0f + w) * (white - low_);
            shaped = (white - low_) * kTickGain;
        } else {
            // A state-variable band-pass.
            low_ += w * band_;
            const float high = white - low_ - kDamping * band_;
            band_ += w * high;
            shaped = band_;
        }
        return top_[1].Next(top_[0].Next(shaped));
    }

private:
    static constexpr float kDamping = 0.8f;
    static constexpr float kTopHz = 8000.0f;
    // A hat keeps about its old loudness once the top is cut from it.
    static constexpr float kTickGain = 1.6f;
    static float Corner(int sampleRate) { return std::min(kTopHz, 0.4f * static_cast<float>(sampleRate)); }

    Timbre timbre_;
    std::uint32_t state_;
    float low_ = 0.0f;
    float band_ = 0.0f;
    std::array<LowPass, 2> top_;
};

std::size_t SamplesOf(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)));
}

// Writes one tone into the clip; `wave` gives the next raw sample at a pitch in cycles per
// sample. A template, so each kind of wave gets a loop of its own without a branch inside.
template <class Wave>
void RenderWave(const Tone& tone, int sampleRate, bool wrap, std::vector<float>& out, Wave&& wave) {
    const std::size_t first = SamplesOf(tone.start, sampleRate);
    const std::size_t count = SamplesOf(tone.duration, sampleRate);
    if (count < 2 || out.empty()) return;
    const auto rate = static_cast<float>(sampleRate);
    const auto attack = static_cast<float>(std::max<std::size_t>(SamplesOf(tone.attack, sampleRate), 1));
    const float perAttack = 1.0f / attack;
    const float perRelease =
        1.0f / static_cast<float>(std::clamp<std::size_t>(SamplesOf(tone.release, sampleRate), 1, count));
    const float decay = tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * rate)) : 1.0f;
    // Exponential glide: equal musical steps per unit of time.
    const float glide = std::pow(tone.toHz / tone.fromHz, 1.0f / static_cast<float>(count));

    float cycles = tone.fromHz / rate;
    float level = tone.volume;
    float from = 0.0f;                          // samples since the start
    auto left = static_cast<float>(count - 1);  // samples to the end
    std::size_t at = wrap ? first % out.size() : first;
    for (std::size_t i = 0; i < count; ++i) {
        const float envelope = level * std::min(1.0f, from * perAttack) * std::min(1.0f, left * perRelease);
        out.at(at) += wave(cycles) * envelope;
        if (++at == out.size() && wrap) at = 0;
        if (from >= attack) level *= decay;
        cycles *= glide;
        from += 1.0f;
        left -= 1.0f;
    }
}

void Render(const Tone& tone, std::uint32_t seed, int sampleRate, bool wrap, std::vector<float>& out) {
    if (const Wavetable* table = TableOf(tone.timbre)) {
        float phase = 0.0f;
        RenderWave(tone, sampleRate, wrap, out, [table, &phase](float cycles) {
            const float value = table->At(phase);
            phase += cycles;
            if (phase >= 1.0f) phase -= 1.0f;
            return value;
        });
    } else {
        Noise noise(tone.timbre, seed, sampleRate);
        RenderWave(tone, sampleRate, wrap, out, [&noise](float cycles) { return noise.Next(cycles); });
    }
}

// --- writing music -----------------------------------------------------------------------

float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// The voice (timbre, loudness, envelope) at one pitch and time.
Tone At(Tone voice, float start, float duration, int note) {
    voice.start = start;
    voice.duration = duration;
    voice.fromHz = voice.toHz = MidiHz(note);
    return voice;
}

struct Step {
    int note;  // MIDI number; negative rests
    int eighths;
};

// A line of notes in one voice; each rings on `ring` seconds past its written length.
void AddLine(std::vector<Tone>& tones, const Tone& voice, const std::vector<Step>& steps, float eighth, float ring) {
    float time = 0.0f;
    for (const Step& step : steps) {
        const float length = static_cast<float>(step.eighths) * eighth;
        if (step.note >= 0) tones.push_back(At(voice, time, length + ring, step.note));
        time += length;
    }
}

// One bar of harmony: the bass root and three close pad notes.
struct Chord {
    int root;
    std::array<int, 3> pad;
};

void AddPads(std::vector<Tone>& tones, const std::vector<Chord>& bars, float bar) {
    const Tone pad{.volume = 0.032f, .timbre = Timbre::Soft, .attack = 0.15f, .release = 0.25f};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        for (int note : bars[b].pad) tones.push_back(At(pad, static_cast<float>(b) * bar, bar + 0.2f, note));
    }
}

// The same rhythm in every bar, its notes given as intervals above the bar's root.
void AddBass(std::vector<Tone>& tones, const std::vector<Chord>& bars, const std::vector<Step>& rhythm, float eighth,
             const Tone& voice) {
    std::vector<Step> steps;
    for (const Chord& chord : bars) {
        for (const Step& step : rhythm) steps.push_back({chord.root + step.note, step.eighths});
    }
    AddLine(tones, voice, steps, eighth, 0.0f);
}

// Gameplay: brisk, C major, I-V-vi-IV over four bars, in layers of one length that play
// together and join in as the run goes on.
constexpr float kGameplayEighth = 60.0f / 128.0f / 2.0f;
const std::vector<Chord>& GameplayBars() {
    static const std::vector<Chord> bars = {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    return bars;
}
float GameplayLoop() { return 8.0f * kGameplayEighth * static_cast<float>(GameplayBars().size()); }
int GameplayBeats() { return 4 * static_cast<int>(GameplayBars().size()); }

// From the first step: pads, bass and the kick.
std::vector<Tone> GameplayBase(float& loopSeconds) {
    const float eighth = kGameplayEighth;
    loopSeconds = GameplayLoop();
    std::vector<Tone> tones;
    AddPads(tones, GameplayBars(), 8.0f * eighth);
    AddBass(tones, GameplayBars(), {{0, 1}, {12, 1}, {0, 1}, {12, 1}, {0, 1}, {12, 1}, {7, 1}, {12, 1}}, eighth,
            {.volume = 0.13f, .timbre = Timbre::Soft, .attack = 0.004f, .decay = 0.12f, .release = 0.02f});
    const Tone kick{.duration = 0.16f, .fromHz = 150.0f, .toHz = 48.0f, .volume = 0.22f, .timbre = Timbre::Pure,
                    .attack = 0.002f, .decay = 0.07f, .release = 0.03f};
    for (int beat = 0; beat < GameplayBeats(); beat += 2) {
        Tone drum = kick;
        drum.start = static_cast<float>(beat) * 2.0f * eighth;
        tones.push_back(drum);
    }
    return tones;
}

// The backbeat: a snare on two and four, a soft hat on every off-beat.
std::vector<Tone> GameplayBeat(float& loopSeconds) {
    const float eighth = kGameplayEighth;
    loopSeconds = GameplayLoop();
    const Tone snare{.duration = 0.12f, .fromHz = 1800.0f, .toHz = 1400.0f, .volume = 0.1f, .timbre = Timbre::Hiss,
                     .attack = 0.002f, .decay = 0.04f, .release = 0.03f};
    const Tone hat{.duration = 0.04f, .fromHz = 5000.0f, .toHz = 5000.0f, .volume = 0.05f, .timbre = Timbre::Tick,
                   .attack = 0.003f, .decay = 0.014f, .release = 0.012f};
    std::vector<Tone> tones;
    for (int beat = 0; beat < GameplayBeats(); ++beat) {
        const float start = static_cast<float>(beat) * 2.0f * eighth;
        if (beat % 2 == 1) {
            Tone drum = snare;
            drum.start = start;
            tones.push_back(drum);
        }
        Tone offbeat = hat;
        offbeat.start = start + eighth;
        tones.push_back(offbeat);
    }
    return tones;
}

std::vector<Tone> GameplayLead(float& loopSeconds) {
    loopSeconds = GameplayLoop();
    std::vector<Tone> tones;
    AddLine(tones, {.volume = 0.09f, .timbre = Timbre::Bright, .attack = 0.004f, .decay = 0.22f, .release = 0.04f},
            {{76, 1}, {79, 1}, {84, 2}, {83, 1}, {79, 1}, {76, 2},
             {74, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1}, {74, 2},
             {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2},
             {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 2}, {-1, 2}},
            kGameplayEighth, 0.12f);
    return tones;
}

// Last to join: a quick arpeggio an octave over the pads, for the long runs.
std::vector<Tone> GameplaySparkle(float& loopSeconds) {
    loopSeconds = GameplayLoop();
    std::vector<Step> arpeggio;
    for (const Chord& chord : GameplayBars()) {
        const auto& [a, b, c] = chord.pad;
        for (int note : {a, b, c, b, a + 12, c, b, c}) arpeggio.push_back({note + 12, 1});
    }
    std::vector<Tone> tones;
    AddLine(tones, {.volume = 0.035f, .timbre = Timbre::Bright, .attack = 0.003f, .decay = 0.1f, .release = 0.04f},
            arpeggio, kGameplayEighth, 0.08f);
    return tones;
}

// Main menu: calm, C major, I-vi-IV-V over four bars, a plucked arpeggio under a slow tune.
std::vector<Tone> MenuTune(float& loopSeconds) {
    const float eighth = 60.0f / 96.0f / 2.0f;
    const float bar = 8.0f * eighth;
    const std::vector<Chord> bars = {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}};
    loopSeconds = bar * static_cast<float>(bars.size());

    std::vector<Tone> tones;
    AddPads(tones, bars, bar);
    AddBass(tones, bars, {{0, 4}, {7, 4}}, eighth,
            {.volume = 0.14f, .timbre = Timbre::Soft, .attack = 0.01f, .decay = 0.5f, .release = 0.08f});
    std::vector<Step> arpeggio;
    for (const Chord& chord : bars) {
        const auto& [a, b, c] = chord.pad;
        for (int note : {a, b, c, a + 12, c + 12, a + 12, c, b}) arpeggio.push_back({note + 12, 1});
    }
    AddLine(tones, {.volume = 0.045f, .timbre = Timbre::Bright, .attack = 0.003f, .decay = 0.18f, .release = 0.05f},
            arpeggio, eighth, 0.15f);
    AddLine(tones, {.volume = 0.08f, .timbre = Timbre::Bright, .attack = 0.01f, .decay = 0.45f, .release = 0.1f},
            {{72, 2}, {76, 2}, {79, 3}, {77, 1},
             {76, 4}, {72, 4},
             {74, 2}, {77, 2}, {81, 3}, {79, 1},
             {79, 4}, {74, 2}, {71, 2}},
            eighth, 0.25f);
    return tones;
}

// Music sits under the effects, so a coin or a jump always reads over it.
constexpr float kMusicLevel = 0.8f;

engine::AudioClipPtr Music(const std::string& name, std::vector<Tone> (*tune)(float&)) {
    float loopSeconds = 0.0f;
    std::vector<Tone> tones = tune(loopSeconds);
    for (Tone& t : tones) t.volume *= kMusicLevel;
    return Synthesize(name, tones, loopSeconds);
}

// --- places -------------------------------------------------------------------------------

// Wind over a bridge: two gusts of noise per loop, swelling and falling in pitch and level.
// The other side of the bridge has its gusts half a loop later, so the two sides are heard
// apart instead of as one sound in the middle.
std::vector<Tone> BridgeWind(float& loopSeconds, float shift) {
    loopSeconds = 4.0f;
    const Tone gust{.duration = 2.6f, .volume = 0.5f, .timbre = Timbre::Hiss, .attack = 1.0f, .decay = 1.2f,
                    .release = 1.0f};
    std::vector<Tone> tones;
    for (const auto& [start, from, to] : {std::tuple{0.0f, 380.0f, 900.0f}, std::tuple{2.0f, 700.0f, 420.0f}}) {
        Tone t = gust;
        t.start = std::fmod(start + shift, loopSeconds);
        t.fromHz = from;
        t.toHz = to;
        tones.push_back(t);
    }
    return tones;
}
std::vector<Tone> BridgeWindLeft(float& loopSeconds) { return BridgeWind(loopSeconds, 0.0f); }
std::vector<Tone> BridgeWindRight(float& loopSeconds) { return BridgeWind(loopSeconds, 2.0f); }

// A tunnel's hollow ring: a low drone, and the echo of a knock dying away four times.
std::vector<Tone> TunnelEcho(float& loopSeconds) {
    loopSeconds = 3.0f;
    std::vector<Tone> tones = {{.duration = 3.0f, .fromHz = 170.0f, .toHz = 150.0f, .volume = 0.6f, .timbre = Timbre::Hiss,
                                .attack = 1.2f, .release = 1.2f},
                               {.duration = 3.0f, .fromHz = 82.0f, .toHz = 82.0f, .volume = 0.05f, .timbre = Timbre::Soft,
                                .attack = 1.0f, .release = 1.0f}};
    float level = 0.12f;
    for (int echo = 0; echo < 4; ++echo) {
        tones.push_back({.start = 0.4f + 0.32f * static_cast<float>(echo), .duration = 0.3f, .fromHz = 300.0f,
                         .toHz = 180.0f, .volume = level, .timbre = Timbre::Soft, .attack = 0.004f, .decay = 0.08f,
                         .release = 0.08f});
        level *= 0.55f;
    }
    return tones;
}

// --- effects -------------------------------------------------------------------------------

// A struck chime at one pitch.
Tone Chime(float start, int note, float volume, float ring) {
    return At({.volume = volume, .timbre = Timbre::Bright, .attack = 0.002f, .decay = ring * 0.4f, .release = 0.04f},
              start, ring, note);
}

// Notes struck one after another, `gap` seconds apart.
std::vector<Tone> Arpeggio(std::initializer_list<int> notes, float gap, float volume, float ring, float start = 0.0f) {
    std::vector<Tone> tones;
    for (int note : notes) {
        tones.push_back(Chime(start, note, volume, ring));
        start += gap;
    }
    return tones;
}

std::vector<Tone> Join(std::initializer_list<std::vector<Tone>> parts) {
    std::vector<Tone> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The coin's two notes, a fourth apart, from the given note up.
std::vector<Tone> CoinChime(float start, int note, float volume) {
    return {Chime(start, note, volume * 0.85f, 0.09f), Chime(start + 0.07f, note + 5, volume, 0.32f)};
}

std::vector<Tone> Fanfare() {
    const Tone horn{.volume = 0.14f, .timbre = Timbre::Brass, .attack = 0.02f, .decay = 0.9f, .release = 0.2f};
    Tone call = horn;  // the rising call stands alone, so it plays louder than each chord note
    call.volume = 0.24f;
    std::vector<Tone> tones = {At(call, 0.0f, 0.13f, 67), At(call, 0.12f, 0.13f, 72), At(call, 0.24f, 0.13f, 76)};
    for (int note : {72, 76, 79, 84}) tones.push_back(At(horn, 0.36f, 0.9f, note));
    return Join({tones, Arpeggio({91, 96, 100, 103}, 0.05f, 0.06f, 0.3f, 0.4f)});
}

}  // namespace

engine::AudioClipPtr Synthesize(const std::string& name, const std::vector<Tone>& tones, float loopSeconds,
                                int sampleRate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    const bool wrap = loopSeconds > 0.0f;
    std::size_t length = SamplesOf(loopSeconds, sampleRate);
    if (!wrap) {
        for (const Tone& t : tones) {
            length = std::max(length, SamplesOf(t.start, sampleRate) + SamplesOf(t.duration, sampleRate));
        }
    }
    // Tones are summed in floats; the clip keeps the compact 16-bit copy.
    std::vector<float> mix(length, 0.0f);
    std::uint32_t seed = 0x9E3779B9u;
    for (const Tone& t : tones) Render(t, seed++, sampleRate, wrap, mix);
    clip->SetSamples(mix);
    return clip;
}

const GameSounds& Sounds() {
    static const GameSounds sounds = [] {
        GameSounds s;
        s.gameplayMusic = Music("bgm", GameplayBase);
        s.gameplayLayers = {Music("bgmBeat", GameplayBeat), Music("bgmLead", GameplayLead),
                            Music("bgmSparkle", GameplaySparkle)};
        s.menuMusic = Music("mainMenuBG", MenuTune);
        s.jump = Synthesize("_jumpSound", {{.duration = 0.17f, .fromHz = 330.0f, .toHz = 880.0f, .volume = 0.42f,
                                            .timbre = Timbre::Soft, .attack = 0.004f, .decay = 0.1f, .release = 0.04f},
                                           {.duration = 0.12f, .fromHz = 660.0f, .toHz = 1760.0f, .volume = 0.1f,
                                            .timbre = Timbre::Bright, .attack = 0.004f, .decay = 0.06f, .release = 0.03f}});
        s.coin = Synthesize("_coinsPickUp", CoinChime(0.0f, 91, 0.34f));
        // The whoosh of a roll or a lane change: noise swelling and sweeping upwards.
        s.slide = Synthesize("_Slide", {{.duration = 0.3f, .fromHz = 450.0f, .toHz = 2600.0f, .volume = 1.1f,
                                         .timbre = Timbre::Hiss, .attack = 0.1f, .decay = 0.12f, .release = 0.1f},
                                        {.duration = 0.26f, .fromHz = 250.0f, .toHz = 700.0f, .volume = 0.6f,
                                         .timbre = Timbre::Hiss, .attack = 0.08f, .decay = 0.1f, .release = 0.1f}});
        s.powerUp = Synthesize(
            "unicornPowerUpSound",
            Join({Arpeggio({84, 88, 91, 96, 100, 103}, 0.05f, 0.16f, 0.28f),
                  {{.duration = 0.55f, .fromHz = 523.0f, .toHz = 1047.0f, .volume = 0.08f, .timbre = Timbre::Soft,
                    .attack = 0.05f, .decay = 0.3f, .release = 0.15f}}}));
        s.highScore = Synthesize("_highScoreSound", Fanfare());
        s.buttonClick = Synthesize("_buttonClickSound", {{.duration = 0.045f, .fromHz = 1400.0f, .toHz = 900.0f,
                                                          .volume = 0.3f, .timbre = Timbre::Soft, .attack = 0.001f,
                                                          .decay = 0.012f, .release = 0.01f}});
        s.popup = Synthesize("popupsSound", {{.duration = 0.14f, .fromHz = 420.0f, .toHz = 840.0f, .volume = 0.32f,
                                              .timbre = Timbre::Soft, .attack = 0.005f, .decay = 0.06f, .release = 0.03f},
                                             {.start = 0.05f, .duration = 0.14f, .fromHz = 840.0f, .toHz = 1260.0f,
                                              .volume = 0.12f, .timbre = Timbre::Bright, .attack = 0.003f,
                                              .decay = 0.05f, .release = 0.03f}});
        s.coinsReward = Synthesize("coinsReward", Join({Arpeggio({84, 88, 91, 96, 100, 103}, 0.06f, 0.15f, 0.25f),
                                                        CoinChime(0.36f, 96, 0.28f)}));
        s.doubleCoins = Synthesize("coins2X", Join({CoinChime(0.0f, 91, 0.3f), CoinChime(0.16f, 96, 0.3f)}));
        s.letter = Synthesize("alphabetSound", Join({Arpeggio({91, 96, 100}, 0.07f, 0.22f, 0.3f),
                                                     Arpeggio({79, 84, 88}, 0.07f, 0.08f, 0.3f)}));
        s.bridgeWind = {Music("bridgeWindLeft", BridgeWindLeft), Music("bridgeWindRight", BridgeWindRight)};
        s.tunnelEcho = Music("tunnelEcho", TunnelEcho);
        return s;
    }();
    return sounds;
}

}  // namespace content
