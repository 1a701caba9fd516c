#include "content/screens/PowerUpIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "content/screens/Widgets.h"
#include "engine/ui/Image.h"

namespace content {
namespace {

constexpr int kSide = 96;
constexpr int kSamples = 4;  // per texel and axis, for smooth edges

// White on clear, with coverage from a test of points in the unit square (y up).
engine::Sprite Silhouette(const std::string& name, const std::function<bool(float, float)>& inside) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = kSide;
    texture->height = kSide;
    texture->repeat = false;
    texture->pixels.assign(static_cast<std::size_t>(kSide * kSide * 4), 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSide;
                    const float v = 1.0f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSide;
                    hits += inside(u, v) ? 1 : 0;
                }
            }
            const auto alpha = static_cast<std::uint8_t>(std::lround(255.0f * static_cast<float>(hits) / (kSamples * kSamples)));
            texture->pixels[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = alpha;
        }
    }
    return {texture, {}, glm::vec4(0.0f)};
}

// An ellipse turned `degrees` anticlockwise about its middle.
bool InEllipse(float u, float v, float cu, float cv, float ru, float rv, float degrees = 0.0f) {
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float du = u - cu;
    const float dv = v - cv;
    const float a = (du * std::cos(turn) + dv * std::sin(turn)) / ru;
    const float b = (dv * std::cos(turn) - du * std::sin(turn)) / rv;
    return a * a + b * b <= 1.0f;
}

bool InRoundedBox(float u, float v, float left, float bottom, float right, float top, float radius) {
    const float cu = std::clamp(u, left + radius, right - radius);
    const float cv = std::clamp(v, bottom + radius, top - radius);
    return u >= left && u <= right && v >= bottom && v <= top && std::hypot(u - cu, v - cv) <= radius;
}

// Two tanks side by side with a flame under each, and a wing of three feathers swept up and
// out from each side.
bool InWingedPack(float u, float v) {
    const float m = std::abs(u - 0.5f);  // the picture is mirrored about the middle
    const bool tank = InRoundedBox(m, v, 0.035f, 0.32f, 0.19f, 0.8f, 0.075f);
    const bool flame = v < 0.32f && v > 0.08f && std::abs(m - 0.11f) < (v - 0.08f) * 0.3f;
    struct Feather {
        float u, v, width, height, degrees;
    };
    // Swept up and out, the longest on top.
    constexpr Feather kFeathers[] = {{0.34f, 0.76f, 0.17f, 0.07f, 30.0f},
                                     {0.35f, 0.64f, 0.15f, 0.06f, 18.0f},
                                     {0.33f, 0.53f, 0.12f, 0.05f, 6.0f}};
    bool wing = false;
    for (const Feather& f : kFeathers) wing = wing || InEllipse(m, v, f.u, f.v, f.width, f.height, f.degrees);
    // A thin gap keeps each wing apart from its tank.
    return tank || flame || (wing && m > 0.215f);
}

// A horseshoe opening downwards, its poles marked off by a gap.
bool InHorseshoe(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.55f);
    const bool arc = v >= 0.55f && r >= 0.17f && r <= 0.33f;
    const float m = std::abs(u - 0.5f);
    const bool leg = v < 0.55f && v >= 0.16f && m >= 0.17f && m <= 0.33f;
    const bool gap = v > 0.25f && v < 0.3f;
    return arc || (leg && !gap);
}

void Picture(engine::GameObject& disc, const engine::Sprite& sprite, float size) {
    auto& image = Placed(disc, "Glyph", {{0.5f, 0.5f}, glm::vec2(size * 1.25f)}).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = kWhite;
    image.raycastTarget = false;
}

const engine::Sprite& WingedPack() {
    static const engine::Sprite sprite = Silhouette("WingedJetpackIcon", InWingedPack);
    return sprite;
}

const engine::Sprite& Horseshoe() {
    static const engine::Sprite sprite = Silhouette("MagnetIcon", InHorseshoe);
    return sprite;
}

}  // namespace

void DrawPowerIcon(engine::GameObject& disc, PowerIcon icon, float size) {
    const int font = static_cast<int>(size);
    switch (icon) {
        case PowerIcon::Magnet: Picture(disc, Horseshoe(), size); break;
        case PowerIcon::Jetpack: Picture(disc, WingedPack(), size); break;
        case PowerIcon::DoubleCoins: Write(Stretched(disc, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "2x", font, kWhite); break;
        case PowerIcon::DoubleScore: Write(Stretched(disc, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u2605", font, kWhite); break;
        case PowerIcon::UnicornRun: Write(Stretched(disc, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u265E", font, kWhite); break;
    }
}

}  // namespace content
