#include "engine/physics/Bounds.h"

namespace engine {

Bounds::Bounds(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    min_ = center - half;
    max_ = center + half;
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds bounds;
    bounds.min_ = min;
    bounds.max_ = max;
    return bounds;
}

bool Bounds::Intersects(const Bounds& other) const {
    return min_.x < other.max_.x && other.min_.x < max_.x && min_.y < other.max_.y && other.min_.y < max_.y &&
           min_.z < other.max_.z && other.min_.z < max_.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min_, max_); }

Bounds Bounds::Encapsulating(const Bounds& other) const {
    return FromMinMax(glm::min(min_, other.min_), glm::max(max_, other.max_));
}

Bounds Bounds::Expanded(float margin) const { return FromMinMax(min_ - glm::vec3(margin), max_ + glm::vec3(margin)); }

}  // namespace engine
