#pragma once

#include <cstddef>
#include <random>

namespace content {

// Deterministic draws for laying out scenery, so one template always looks the same. It has
// a generator of its own: dressing never shifts the game's random draws.
class Scatter {
public:
    explicit Scatter(unsigned seed) : generator_(seed * 2654435761u + 1u) {}
    float Range(float a, float b) {
        const float unit = static_cast<float>(generator_() - std::minstd_rand::min()) /
                           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
        return a + (b - a) * unit;
    }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    // An index below `count` (which must be at least 1).
    std::size_t Index(std::size_t count) {
        return static_cast<std::size_t>(generator_() - std::minstd_rand::min()) % count;
    }

private:
    std::minstd_rand generator_;
};

}  // namespace content
