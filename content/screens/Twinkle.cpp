/*
 * Draws the frames of a twinkling star in code and sets them up for a frame player. StarFrame
 * paints one square texture for a given arm length, StarFrames makes the set on first use and
 * keeps it, and Twinkle places an image and hands the frames to the caller's SpriteFrames, which
 * must stay alive to play them.
 */
#include "content/screens/Twinkle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace content {
namespace {

constexpr int kSide = 64;
constexpr float kFrameSeconds = 0.12f;
// Rises to full length and falls back to 0.6, not 0.35, because the loop's first frame supplies
// that step and would otherwise show twice in a row.
constexpr std::array kReach{0.35f, 0.6f, 0.85f, 1.0f, 0.85f, 0.6f};  // arm length by frame, of half the side

// White on clear: two thin diamonds crossed, with a round glow at the centre.
engine::Sprite StarFrame(int frame, float reach) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "Twinkle" + std::to_string(frame);
    texture->width = kSide;
    texture->height = kSide;
    texture->repeat = false;
    // Every byte starts at 255, so the colour is white throughout and the loop below writes only
    // alpha. That leaves the image's tint free to set the colour.
    texture->pixels.assign(static_cast<std::size_t>(kSide * kSide * 4), 255);
    const float half = kSide * 0.5f;
    const float arm = half * reach;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distance from the centre to the pixel's middle, in arm lengths. For x = 48 at full
            // reach it is 16.5 / 32, about 0.52 and inside the arm; at reach 0.35 the arm is 11.2
            // and the result, about 1.47, lies past its tip.
            const float u = std::abs(static_cast<float>(x) + 0.5f - half) / arm;
            const float v = std::abs(static_cast<float>(y) + 0.5f - half) / arm;
            // Each arm narrows from a fifth of its length to a point.
            const float star = std::max(1.0f - u - 5.0f * v, 1.0f - v - 5.0f * u);
            // Falls to zero at 0.4 of the arm's length, so the glow grows and shrinks with the
            // star.
            const float glow = 1.0f - std::hypot(u, v) * 2.5f;
            // The factors 6 and 3 push most of the shape to full cover and leave a narrow soft
            // edge; the clamp keeps alpha within 0 to 255.
            const float cover = std::clamp(std::max(star * 6.0f, glow * 3.0f), 0.0f, 1.0f);
            texture->pixels[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return {texture, {}, glm::vec4(0.0f)};
}

const std::vector<engine::Sprite>& StarFrames() {
    // Built once and then reused, so further stars do not paint the textures again.
    static const std::vector<engine::Sprite> frames = [] {
        std::vector<engine::Sprite> made;
        for (std::size_t i = 0; i < kReach.size(); ++i) made.push_back(StarFrame(static_cast<int>(i), kReach[i]));
        return made;
    }();
    return frames;
}

}  // namespace

engine::Image& Twinkle(engine::GameObject& parent, const std::string& name, const Box& box, const glm::vec4& colour,
                       SpriteFrames& frames) {
    auto& picture = Placed(parent, name, box).AddComponent<engine::Image>();
    picture.color = colour;
    picture.raycastTarget = false;
    frames.sprites = StarFrames();
    frames.image = picture;
    // Shows the first frame at once, before the player has taken a step.
    picture.sprite = frames.sprites.front();
    frames.animationSpeed = kFrameSeconds;
    frames.isLoop = true;
    return picture;
}

}  // namespace content
