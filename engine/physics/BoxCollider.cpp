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

Bounds BoxCollider::bounds() const { return Bounds::Carried(center_, size_, transform().localToWorldMatrix()); }

}  // namespace engine
