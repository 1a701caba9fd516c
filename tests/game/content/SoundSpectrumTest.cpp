/*
 * Measures how much of a sound clip's energy lies above a given frequency and holds the game's
 * sounds to limits on their highs. A clip is cut into overlapping windowed frames, each frame goes
 * through a Fourier transform, and the summed power above the limit is divided by the total. Pure
 * tones on both sides of a limit check the measure itself before the clips rely on it.
 */
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/Synth.h"

namespace {

using Complex = std::complex<double>;

// An in-place radix-2 FFT; the size is a power of two.
void Transform(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order by counting j upwards from its top bit. For n = 8, j
    // runs 0, 4, 2, 6, 1, 5, 3, 7, and swapping only when i < j exchanges 1 with 4 and 3 with 6
    // once instead of undoing it.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into longer ones, doubling until the whole array is one
    // transform.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const Complex turn = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (std::size_t start = 0; start < n; start += length) {
            Complex w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex even = a[start + k];
                const Complex odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

// The share of a clip's energy at or above `hz`, from the power spectra of Hann-windowed
// frames that overlap by half.
double ShareAbove(const engine::AudioClip& clip, double hz) {
    constexpr std::size_t kSize = 4096;
    std::vector<double> power(kSize / 2, 0.0);
    // Only whole frames are read, so a shorter tail is left out. The 16384 samples of a test tone
    // give 7 frames.
    for (std::size_t start = 0; start + kSize <= clip.samples.size(); start += kSize / 2) {
        std::vector<Complex> frame(kSize);
        for (std::size_t i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
            frame[i] = clip.Sample(start + i) * hann;
        }
        Transform(frame);
        // The samples are real, so the upper half of the spectrum mirrors the lower one and can be
        // skipped.
        for (std::size_t k = 0; k < kSize / 2; ++k) power[k] += std::norm(frame[k]);
    }
    double total = 0.0, high = 0.0;
    // Bin 0 is the constant offset, which is not heard, so it stays out of the total.
    for (std::size_t k = 1; k < kSize / 2; ++k) {
        total += power[k];
        // At 44100 Hz a bin is about 10.77 Hz wide, so a 12000 Hz limit starts at bin 1115.
        if (static_cast<double>(k) * clip.sampleRate / kSize >= hz) high += power[k];
    }
    // Silence, or a clip shorter than one frame, has no power to divide by and gives 0.
    return total > 0.0 ? high / total : 0.0;
}

engine::AudioClipPtr Tone(double hz, int sampleRate = 44100) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->sampleRate = sampleRate;
    std::vector<float> values(16384);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate));
    }
    clip->SetSamples(values);
    return clip;
}

TEST(SoundSpectrum, TheMeasureFindsTheBandATonePlaysIn) {
    EXPECT_LT(ShareAbove(*Tone(1000.0), 12000.0), 1e-4);
    EXPECT_GT(ShareAbove(*Tone(15000.0), 12000.0), 0.99);
}

// Noise (hats, snares, whooshes, wind) keeps almost nothing above 12 kHz, where it sounds
// like clicks on a small speaker; no clip, the bright chimes included, reaches past 16 kHz.
TEST(SoundSpectrum, NoClipHasClickyHighs) {
    const content::GameSounds& s = content::Sounds();
    struct Case {
        engine::AudioClipPtr clip;
        bool noise;
    };
    std::vector<Case> cases = {{s.gameplayMusic, false}, {s.menuMusic, false},   {s.jump, false},
                               {s.coin, false},          {s.powerUp, false},     {s.slide, true},
                               {s.highScore, false},     {s.buttonClick, false}, {s.popup, false},
                               {s.coinsReward, false},   {s.doubleCoins, false}, {s.letter, false},
                               {s.bridgeWind[0], true},  {s.bridgeWind[1], true},  {s.tunnelEcho, true}};
    // Stops here on a wrong count, before the layers are indexed.
    ASSERT_EQ(s.gameplayLayers.size(), 3u);
    cases.push_back({s.gameplayLayers[0], true});  // the beat
    for (std::size_t i = 1; i < s.gameplayLayers.size(); ++i) cases.push_back({s.gameplayLayers[i], false});
    for (const Case& c : cases) {
        const double above12 = ShareAbove(*c.clip, 12000.0);
        const double above16 = ShareAbove(*c.clip, 16000.0);
        RecordProperty(c.clip->name + "_above_12kHz", std::to_string(above12));
        RecordProperty(c.clip->name + "_above_16kHz", std::to_string(above16));
        if (c.noise) {
            EXPECT_LT(above12, 1e-3) << c.clip->name;
        }
        EXPECT_LT(above16, 1e-4) << c.clip->name;
    }
}

}  // namespace
