/*
 * Stores float samples as 16-bit steps, replacing whatever the clip held before.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kLowest = -AudioClip::kFullScale;
constexpr float kHighest = AudioClip::kFullScale - 1.0f;

}  // namespace

void AudioClip::SetSamples(std::span<const float> values) {
    samples.resize(values.size());
    std::transform(values.begin(), values.end(), samples.begin(), [](float value) {
        // 1.0 would round to 32768, one above the 16-bit range, so it becomes 32767.
        return static_cast<std::int16_t>(std::clamp(std::round(value * kFullScale), kLowest, kHighest));
    });
}

}  // namespace engine
