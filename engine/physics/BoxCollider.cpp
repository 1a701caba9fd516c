/*
 * Changes the box's shape and refills reach_, its cached extent in world axes; the setters clear
 * made, so the next BoundsAt calls Remake even for an unchanged matrix.
 */
#include "engine/physics/BoxCollider.h"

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

void BoxCollider::Remake(const glm::mat4& matrix) const {
    for (int column = 0; column < 3; ++column) reach_.linear[column] = matrix[column];
    reach_.offset = Bounds::TurnedCenter(center_, matrix);
    reach_.half = Bounds::TurnedHalf(size_, matrix);
    reach_.made = true;
}

}  // namespace engine
