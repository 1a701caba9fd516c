/*
 * Derives new boxes corner by corner: the union of two, or one grown on every side.
 */
#include "engine/physics/Bounds.h"

namespace engine {

Bounds Bounds::Encapsulating(const Bounds& other) const {
    return FromMinMax(glm::min(min_, other.min_), glm::max(max_, other.max_));
}

Bounds Bounds::Expanded(float margin) const { return FromMinMax(min_ - glm::vec3(margin), max_ + glm::vec3(margin)); }

}  // namespace engine
