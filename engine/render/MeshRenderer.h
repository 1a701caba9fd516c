#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Behaviour {
public:
    MeshPtr mesh;
    MaterialPtr material;  // shared with every renderer that has the same pointer

    // Inside the main camera's view in the last rendered frame.
    bool isVisible() const { return visible_; }

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
    std::size_t slot_ = 0;  // place in the render system's list while registered
};

}  // namespace engine
