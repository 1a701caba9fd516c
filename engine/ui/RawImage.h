#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is, or the part of it given by uvRect (a scrolling pattern);
// without a texture, plain colour.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    UvRect uvRect;

    void BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) override;
};

}  // namespace engine
