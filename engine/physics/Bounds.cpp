#include "engine/physics/Bounds.h"

namespace engine {

Bounds::Bounds(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    min_ = center - half;
    max_ = center + half;
}

Bounds Bounds::Encapsulating(const Bounds& other) const {
    return FromMinMax(glm::min(min_, other.min_), glm::max(max_, other.max_));
}

Bounds Bounds::Expanded(float margin) const { return FromMinMax(min_ - glm::vec3(margin), max_ + glm::vec3(margin)); }

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 half = extents();
    // Each new extent is the sum of the half sizes projected onto that axis.
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(glm::vec3(matrix[axis])) * half[axis];
    const glm::vec3 middle(matrix * glm::vec4(center(), 1.0f));
    return FromMinMax(middle - reach, middle + reach);
}

}  // namespace engine
