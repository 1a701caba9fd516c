/*
 * Makes the see-through material of round ground shadows and puts flat shadow pieces below a
 * parent. The falloff is painted once into a small texture, and one material built on first use
 * serves each shadow. The texture's alpha shapes the fade, while the material's colour gives the
 * tint and overall strength.
 */
#include "content/models/SoftShadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

constexpr int kSide = 32;
constexpr float kDarkest = 0.5f;  // alpha in the middle

engine::TexturePtr FalloffTexture() {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "shadow.soft";
    texture->width = texture->height = kSide;
    texture->pixels.reserve(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Sampled at pixel centres, so the disc is symmetric: x = 0 gives -0.96875 and x = 31
            // gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full in the inner half, then a smooth fade to the rim.
            const float t = std::clamp((1.0f - r) / 0.5f, 0.0f, 1.0f);
            // Smoothstep: at r = 0.75, t is 0.5 and alpha 0.5.
            const float alpha = t * t * (3.0f - 2.0f * t);
            for (int i = 0; i < 3; ++i) texture->pixels.push_back(255);
            texture->pixels.push_back(static_cast<std::uint8_t>(std::lround(alpha * 255.0f)));
        }
    }
    return texture;
}

}  // namespace

engine::MaterialPtr SoftShadowMaterial() {
    // Built once, since repainting the texture for each shadow would be wasted work.
    static const engine::MaterialPtr material = [] {
        auto shade = SharedMaterial("shadow.soft", Rgb(0x1B1B2F, kDarkest), false);
        shade->transparent = true;
        shade->mainTexture = FalloffTexture();
        return shade;
    }();
    return material;
}

engine::GameObject& SoftShadow(engine::GameObject& parent, const glm::vec3& centre, const glm::vec2& size) {
    return Shape(parent, "SoftShadow", engine::Meshes::Plane(), SoftShadowMaterial(), centre + glm::vec3(0.0f, 0.03f, 0.0f),
                 {size.x, 1.0f, size.y});
}

}  // namespace content
