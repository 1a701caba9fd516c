#include "engine/physics/BoxCollider.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    reach_.made = false;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    reach_.made = false;
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const glm::mat4& matrix = transform().localToWorldMatrix();
    const Reach& reach = ReachFor(matrix);
    const glm::vec3 middle = reach.offset + glm::vec3(matrix[3]);
    return Bounds::FromMinMax(middle - reach.half, middle + reach.half);
}

const BoxCollider::Reach& BoxCollider::ReachFor(const glm::mat4& matrix) const {
    // Compared bit for bit, which is exact and takes a few instructions.
    static_assert(sizeof(Reach::linear) == 3 * sizeof(glm::vec4));
    if (reach_.made && std::memcmp(&reach_.linear, &matrix, sizeof(reach_.linear)) == 0) return reach_;
    for (int column = 0; column < 3; ++column) reach_.linear[column] = matrix[column];
    reach_.offset = Bounds::TurnedCenter(center_, matrix);
    reach_.half = Bounds::TurnedHalf(size_, matrix);
    reach_.made = true;
    return reach_;
}

}  // namespace engine
