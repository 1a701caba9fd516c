/*
 * Draws text as a single quad holding a cached picture, rendered again only when its inputs
 * change.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/FontRasterizer.h"

namespace engine {

void Text::BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) {
    // Rasterised at the window's size, so letters stay sharp at any window size.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * context.canvasScale));
    // Only the column is part of the cache key; a vertical change just moves the quad.
    const int column = static_cast<int>(alignment) % 3;
    if (rendered_.text != text || rendered_.pixelSize != pixelSize || rendered_.bold != bold ||
        rendered_.column != column) {
        rendered_ = {text, pixelSize, bold, column, context.fonts.Render(text, pixelSize, bold, alignment)};
    }
    if (!rendered_.texture) return;
    // Back to canvas units, so the placement's scale restores the picture's own pixel size.
    const glm::vec2 size = glm::vec2(rendered_.texture->width, rendered_.texture->height) / context.canvasScale;
    // Oversized text makes the difference negative, so centred text overflows both sides equally.
    const glm::vec2 min = rect.min + (rect.size() - size) * AnchorFraction(alignment);
    LocalQuad quad = LocalQuad::Of({min, min + size}, UvRect{}, rendered_.texture);
    quad.pixelSnap = true;
    out.push_back(quad);
}

}  // namespace engine
