#include "content/icon/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/glm.hpp>

namespace content {
namespace {

constexpr int kSamples = 4;  // per side of a pixel, for smooth edges at small sizes
constexpr float kCorner = 0.2f;
constexpr float kHorizon = 0.42f;
constexpr glm::vec2 kCoinCentre{0.5f, 0.5f};
constexpr float kCoinRadius = 0.22f;

bool InRoundedSquare(glm::vec2 p) {
    const glm::vec2 inner = glm::clamp(p, glm::vec2(kCorner), glm::vec2(1.0f - kCorner));
    return glm::length(p - inner) <= kCorner;
}

// The track narrows from most of the bottom edge to a point on the horizon; x runs from
// -1 at its left edge to +1 at its right at that height.
float AcrossTrack(glm::vec2 p) {
    const float depth = (p.y - kHorizon) / (1.0f - kHorizon);
    const float halfWidth = 0.02f + 0.44f * depth;
    return (p.x - 0.5f) / halfWidth;
}

glm::vec3 Background(glm::vec2 p) {
    if (p.y < kHorizon) return glm::mix(glm::vec3(0.35f, 0.65f, 0.95f), glm::vec3(0.75f, 0.9f, 1.0f), p.y / kHorizon);
    const float across = AcrossTrack(p);
    if (std::abs(across) > 1.0f) return glm::vec3(0.35f, 0.7f, 0.3f);  // grass beside the track
    // Stripes between the three lanes, thinning with the track.
    const float toStripe = std::min(std::abs(across - 1.0f / 3.0f), std::abs(across + 1.0f / 3.0f));
    if (toStripe < 0.04f) return glm::vec3(0.95f, 0.95f, 0.9f);
    return glm::vec3(0.38f, 0.36f, 0.4f);
}

// Gold disc with a darker rim, a raised inner ring and a highlight at the top left.
glm::vec3 Coin(glm::vec2 p, glm::vec3 under) {
    const float r = glm::length(p - kCoinCentre) / kCoinRadius;
    if (r > 1.0f) return under;
    if (r > 0.86f) return glm::vec3(0.75f, 0.5f, 0.05f);
    if (r > 0.62f && r < 0.7f) return glm::vec3(0.85f, 0.6f, 0.1f);
    const glm::vec2 shine = (p - kCoinCentre) / kCoinRadius + glm::vec2(0.35f, 0.35f);
    if (glm::length(shine) < 0.18f) return glm::vec3(1.0f, 0.97f, 0.8f);
    return glm::vec3(1.0f, 0.8f, 0.15f);
}

}  // namespace

std::vector<std::uint8_t> DrawAppIcon(int size) {
    if (size <= 0) throw std::invalid_argument("an icon needs a positive size");
    const auto side = static_cast<std::size_t>(size);
    std::vector<std::uint8_t> rgba(side * side * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 colour(0.0f);
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p = (glm::vec2(x, y) + (glm::vec2(sx, sy) + 0.5f) / float(kSamples)) / float(size);
                    if (!InRoundedSquare(p)) continue;
                    colour += Coin(p, Background(p));
                    ++covered;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)) * 4;
            if (covered > 0) colour /= float(covered);
            for (int c = 0; c < 3; ++c) rgba[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(colour[c] * 255.0f));
            rgba[at + 3] = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    return rgba;
}

}  // namespace content
