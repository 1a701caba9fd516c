/*
 * Builds, cuts and converts interface quads. Local space has y up, while texture rows and screen
 * quads run downwards, so Of pairs the rect's bottom with the larger v and ToScreenQuad crosses y
 * back. Texture coordinates stay tied to their corners throughout.
 */
#include "engine/ui/LocalQuad.h"

#include <cmath>
#include <utility>

namespace engine {

LocalQuad LocalQuad::Of(const UiRect& rect, const UvRect& uv, TexturePtr texture) {
    LocalQuad quad;
    quad.rect = rect;
    quad.uvAtMin = {uv.min.x, uv.max.y};
    quad.uvAtMax = {uv.max.x, uv.min.y};
    quad.texture = std::move(texture);
    return quad;
}

bool ClipQuad(LocalQuad& quad, const UiRect& clip) {
    const UiRect before = quad.rect;
    const glm::vec2 low = glm::max(before.min, clip.min);
    const glm::vec2 high = glm::min(before.max, clip.max);
    // Rects that only touch count as nothing left; past this check the old size is above zero, so
    // the divisions below hold.
    if (high.x <= low.x || high.y <= low.y) return false;
    const glm::vec2 size = before.size();
    const glm::vec2 uvSpan = quad.uvAtMax - quad.uvAtMin;
    const glm::vec2 from = quad.uvAtMin;
    // A quad from 0 to 10 clipped at 5 starts halfway through its old texture span.
    quad.uvAtMin = from + uvSpan * (low - before.min) / size;
    quad.uvAtMax = from + uvSpan * (high - before.min) / size;
    quad.rect = {low, high};
    return true;
}

ScreenQuad ToScreenQuad(const LocalQuad& quad, const Placement& placement, float screenHeight, glm::vec4 color) {
    glm::vec2 a = placement.Apply(quad.rect.min);
    glm::vec2 b = placement.Apply(quad.rect.max);
    glm::vec2 uvA = quad.uvAtMin;
    glm::vec2 uvB = quad.uvAtMax;
    // Swapping the texture coordinates along with the corners keeps the picture mirrored while min
    // stays below max.
    for (int axis = 0; axis < 2; ++axis) {  // a mirrored scale
        if (a[axis] > b[axis]) {
            std::swap(a[axis], b[axis]);
            std::swap(uvA[axis], uvB[axis]);
        }
    }
    if (quad.pixelSnap) {
        const glm::vec2 snapped = glm::floor(a + 0.5f);
        // Both corners move by the same amount, so the size is unchanged.
        b += snapped - a;
        a = snapped;
    }
    ScreenQuad out;
    out.min = {a.x, screenHeight - b.y};
    out.max = {b.x, screenHeight - a.y};
    out.uvMin = {uvA.x, uvB.y};
    out.uvMax = {uvB.x, uvA.y};
    out.color = color;
    out.texture = quad.texture;
    return out;
}

}  // namespace engine
