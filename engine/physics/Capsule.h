#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// An upright capsule: a vertical segment grown by a radius. Controllers never tilt, so the
// tests against boxes stay simple and exact.
class Capsule {
public:
    // A height below two radii gives a sphere.
    Capsule(const glm::vec3& center, float height, float radius);

    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }
    // The heights of the segment's ends.
    float segmentLow() const { return center_.y - halfSegment_; }
    float segmentHigh() const { return center_.y + halfSegment_; }
    float bottom() const { return segmentLow() - radius_; }
    Bounds bounds() const;
    Capsule Moved(const glm::vec3& delta) const;

    bool Overlaps(const Bounds& box) const;
    // The shortest move that takes the capsule out of the box; nothing when they do not overlap.
    std::optional<glm::vec3> Separation(const Bounds& box) const;

private:
    // From the nearest point of the segment to the nearest point of the box.
    glm::vec3 GapTo(const Bounds& box) const;
    glm::vec3 ShallowestExit(const Bounds& box) const;

    glm::vec3 center_;
    float halfSegment_;
    float radius_;
};

}  // namespace engine
