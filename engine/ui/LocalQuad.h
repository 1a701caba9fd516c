#pragma once

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// A part of a texture: min is its top left, max its bottom right, v grows downwards
// like the texture's rows.
struct UvRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

// A textured rectangle in a node's local space (y up), before it goes to the screen.
struct LocalQuad {
    UiRect rect;
    glm::vec2 uvAtMin{0.0f, 1.0f};  // texture coordinate at rect.min (bottom left)
    glm::vec2 uvAtMax{1.0f, 0.0f};  // texture coordinate at rect.max (top right)
    TexturePtr texture;
    bool pixelSnap = false;  // text is blurred when it falls between pixels

    static LocalQuad Of(const UiRect& rect, const UvRect& uv, TexturePtr texture);
};

// Cuts the quad down to the part inside `clip`, texture coordinates with it; false when
// nothing is left.
bool ClipQuad(LocalQuad& quad, const UiRect& clip);

// The quad on a screen of the given height, whose quads have their origin at the top left.
ScreenQuad ToScreenQuad(const LocalQuad& quad, const Placement& placement, float screenHeight, glm::vec4 color);

}  // namespace engine
