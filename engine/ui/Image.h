#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture cut from a texture. When sliced, the border (texture pixels: left, bottom,
// right, top) keeps its size and only the middle stretches, so one rounded panel texture
// serves every panel size.
struct Sprite {
    TexturePtr texture;
    UvRect uv;
    glm::vec4 border{0.0f};
    // Everything but the four corners is opaque white (a rounded panel): sliced, those
    // parts draw as plain colour, which costs software GL far less than sampling.
    bool plainBetweenCorners = false;
};

enum class ImageType { Simple, Sliced };
// Horizontal fills from the left, vertical from the bottom.
enum class FillMethod { Horizontal, Vertical };

// A sprite or a plain colour that can be shown partly filled (a power bar).
class Image : public Graphic {
public:
    Sprite sprite;  // no texture: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

    void BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) override;

private:
    void BuildSliced(const UiRect& rect, std::vector<LocalQuad>& out) const;
    UiRect FilledPart(const UiRect& rect) const;

    float fillAmount_ = 1.0f;
};

}  // namespace engine
