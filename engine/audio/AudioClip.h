#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM: half the memory of float samples, and finer steps than anyone hears
// (about -96 dB).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    // A stored step is 1 / kFullScale, so halves, quarters and eighths are kept exactly.
    static constexpr float kFullScale = 32768.0f;

    // Keeps samples given in [-1, 1]; louder ones are clipped to full scale.
    void SetSamples(std::span<const float> values);
    float Sample(std::size_t index) const { return static_cast<float>(samples.at(index)) / kFullScale; }

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
