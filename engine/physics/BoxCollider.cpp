#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    const glm::vec3 half = glm::abs(size_) * 0.5f;
    // Each world extent is the sum of the local half sizes projected onto that axis.
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(toWorld[axis])) * half[axis];
    const glm::vec3 center(toWorld * glm::vec4(center_, 1.0f));
    return Bounds::FromMinMax(center - reach, center + reach);
}

}  // namespace engine
