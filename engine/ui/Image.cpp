#include "engine/ui/Image.h"

#include <array>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Edges of a slice along one axis: the border widths shrink together when the rect is
// narrower than both borders.
std::array<float, 4> SliceEdges(float low, float high, float lowBorder, float highBorder) {
    const float span = high - low;
    const float borders = lowBorder + highBorder;
    const float shrink = borders > span && borders > 0.0f ? span / borders : 1.0f;
    return {low, low + lowBorder * shrink, high - highBorder * shrink, high};
}

}  // namespace

void Image::BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) {
    (void)context;
    const std::size_t first = out.size();
    const bool sliced = type == ImageType::Sliced && sprite.texture && sprite.border != glm::vec4(0.0f);
    if (sliced) {
        BuildSliced(rect, out);
    } else {
        out.push_back(LocalQuad::Of(rect, sprite.uv, sprite.texture));
    }
    if (fillAmount_ >= 1.0f) return;
    const UiRect filled = FilledPart(rect);
    std::size_t kept = first;
    for (std::size_t i = first; i < out.size(); ++i) {
        if (ClipQuad(out[i], filled)) out[kept++] = out[i];
    }
    out.resize(kept);
}

UiRect Image::FilledPart(const UiRect& rect) const {
    UiRect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.max.x = rect.min.x + rect.size().x * fillAmount_;
    } else {
        part.max.y = rect.min.y + rect.size().y * fillAmount_;
    }
    return part;
}

void Image::BuildSliced(const UiRect& rect, std::vector<LocalQuad>& out) const {
    const Texture& texture = *sprite.texture;
    const glm::vec2 texels(static_cast<float>(std::max(texture.width, 1)), static_cast<float>(std::max(texture.height, 1)));
    const glm::vec4& b = sprite.border;  // left, bottom, right, top
    const UvRect& uv = sprite.uv;
    const auto xs = SliceEdges(rect.min.x, rect.max.x, b.x, b.z);
    const auto ys = SliceEdges(rect.min.y, rect.max.y, b.y, b.w);
    const std::array<float, 4> us{uv.min.x, uv.min.x + b.x / texels.x, uv.max.x - b.z / texels.x, uv.max.x};
    // v grows downwards, the rect's y upwards: the bottom edge samples uv.max.y.
    const std::array<float, 4> vs{uv.max.y, uv.max.y - b.y / texels.y, uv.min.y + b.w / texels.y, uv.min.y};
    // The slices never overlap, so plain ones may go first and share a draw, and the
    // textured corners another.
    for (const bool textured : {false, true}) {
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                const bool plain = sprite.plainBetweenCorners && (row == 1 || column == 1);
                if (plain == textured) continue;
                LocalQuad quad;
                quad.rect = {{xs.at(column), ys.at(row)}, {xs.at(column + 1), ys.at(row + 1)}};
                if (quad.rect.size().x <= 0.0f || quad.rect.size().y <= 0.0f) continue;
                quad.uvAtMin = {us.at(column), vs.at(row)};
                quad.uvAtMax = {us.at(column + 1), vs.at(row + 1)};
                if (!plain) quad.texture = sprite.texture;
                out.push_back(quad);
            }
        }
    }
}

}  // namespace engine
