/*
 * Derives an upright world-space wedge from center, size and transform, anew on each call, while
 * the setters only announce the change.
 */
#include "engine/physics/RampCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void RampCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void RampCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

Wedge RampCollider::wedge() const {
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    // The local +z axis in the world, scale included, points up the slope.
    const glm::vec3 uphill(toWorld[2]);
    Wedge::Rise rise;
    // A tie goes to z, and a zero direction gives PlusZ. For example, (0.6, 0, -0.8) is longer
    // along z and negative there, so it gives MinusZ.
    if (std::abs(uphill.x) > std::abs(uphill.z)) {
        rise = uphill.x > 0.0f ? Wedge::Rise::PlusX : Wedge::Rise::MinusX;
    } else {
        rise = uphill.z < 0.0f ? Wedge::Rise::MinusZ : Wedge::Rise::PlusZ;
    }
    return Wedge(Bounds(center_, size_).Transformed(toWorld), rise);
}

Bounds RampCollider::bounds() const { return wedge().bounds(); }

}  // namespace engine
