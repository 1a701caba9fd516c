#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Something drawn over the scene in screen space (the interface). The renderer asks every
// overlay for its quads once a frame, after the scene and the particles.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void CollectQuads(int width, int height, std::vector<ScreenQuad>& out) = 0;
};

}  // namespace engine
