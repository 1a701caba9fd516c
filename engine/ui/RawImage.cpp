/*
 * Emits one quad that stretches the chosen texture part over the whole rect.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) {
    (void)context;
    out.push_back(LocalQuad::Of(rect, uvRect, texture));
}

}  // namespace engine
