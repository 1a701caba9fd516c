#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

int RandomSource::Range(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = generator_.max() - generator_.max() % span;
    std::uint64_t draw;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(generator_() >> 40) / static_cast<double>(kMax));
}

// a + (b - a) * t can round past b at t = 1; lerp is exact at both ends.
float RandomSource::Range(float a, float b) { return std::lerp(a, b, Value()); }

int Random::Range(int a, int b) { return Engine::current().random().Range(a, b); }
float Random::Range(float a, float b) { return Engine::current().random().Range(a, b); }
float Random::value() { return Engine::current().random().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::current().random().Seed(seed); }

}  // namespace engine
