#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/LocalQuad.h"

namespace engine {

class FontRasterizer;

// What a graphic needs to know about the canvas it is drawn on.
struct GraphicContext {
    float canvasScale = 1.0f;  // screen pixels per reference pixel
    FontRasterizer& fonts;
};

// Something drawn in an interface rect. An object draws its first enabled graphic.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    // Pointer presses stop at the topmost raycast target under the pointer.
    bool raycastTarget = true;

    // The quads covering `rect` (the object's rect in its own local space).
    virtual void BuildQuads(const UiRect& rect, const GraphicContext& context, std::vector<LocalQuad>& out) = 0;
};

}  // namespace engine
