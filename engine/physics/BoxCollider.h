#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space. Its world bounds follow position, rotation and scale;
// contacts test those bounds, so a rotated box reaches as far as the box around it.
// A box that is not a trigger is solid for character controllers.
class BoxCollider final : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    Bounds bounds() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
