#pragma once

#include <cstddef>

#include <glm/glm.hpp>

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
    void OnTransformChanged() override { boundsStale_ = true; }

private:
    friend class RenderSystem;
    // The mesh's bounding sphere in the world, kept until the object moves or the mesh
    // changes: most shapes stand still.
    struct WorldBounds {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        glm::vec3 axisScale{1.0f};
    };
    bool visible_ = false;
    std::size_t slot_ = 0;  // place in the render system's list while registered
    bool boundsStale_ = true;
    const Mesh* boundsMesh_ = nullptr;
    WorldBounds bounds_;
    std::size_t batchSlot_ = 0;  // the batch it joined last; checked before use
};

}  // namespace engine
