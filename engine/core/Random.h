#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's seeded random source; same seed, same draws.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : generator_(seed) {}
    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    // Uniform integer from a to b, both included (either order).
    int Range(int a, int b);
    // Uniform float in [a, b].
    float Range(float a, float b);
    // Uniform float in [0, 1].
    float Value();

private:
    std::mt19937_64 generator_;
};

// Game code's view of the running engine's random source.
class Random {
public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
