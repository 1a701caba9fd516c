#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// A line (or lines, split at '\n') of interface text in DejaVu Sans. The picture is made
// when the text, size, weight or alignment changes; colour and fades only tint it.
// Text that is wider than its rect runs over the edges.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 48;  // pixels at the 1080x1920 reference resolution
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) override;

    // The picture last made for this text; null before the first draw or for empty text.
    const TexturePtr& texture() const { return rendered_.texture; }

private:
    struct Rendered {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int column = 0;  // horizontal alignment: 0 left, 1 centre, 2 right
        TexturePtr texture;
    };
    Rendered rendered_;
};

}  // namespace engine
