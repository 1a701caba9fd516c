#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/Capsule.h"

namespace engine {

// A solid wedge in world space: the part of an axis-aligned box below a top that rises
// straight along one horizontal axis, from the box's bottom at the low end to its full
// height at the high end, where a vertical wall closes it. Seen from the side across the
// rise it is a right triangle; along the other horizontal axis it keeps that shape, so the
// tests against upright capsules split into that triangle and a plain interval.
class Wedge {
public:
    // The world direction the top rises toward.
    enum class Rise : std::uint8_t { PlusX, MinusX, PlusZ, MinusZ };

    Wedge(const Bounds& box, Rise rise);

    const Bounds& bounds() const { return box_; }
    Rise rise() const { return rise_; }

    bool Overlaps(const Bounds& box) const;
    bool Overlaps(const Capsule& capsule) const;
    // The shortest move that takes the capsule out of the wedge; nothing when they do not overlap.
    std::optional<glm::vec3> Separation(const Capsule& capsule) const;
    // How far the capsule must rise to rest on the wedge; 0 when it does not overlap.
    float Lift(const Capsule& capsule) const;

private:
    // Points of the triangle are (u, y), u running along the rise so the top climbs toward +u.
    float AlongRise(const glm::vec3& point) const { return sign_ * point[riseAxis_]; }
    float Across(const glm::vec3& point) const { return point[crossAxis_]; }
    glm::vec3 ToWorld(const glm::vec2& inTriangle, float across) const;
    float TopAt(float u) const;
    bool InTriangle(const glm::vec2& point) const;
    glm::vec2 ClosestInTriangle(const glm::vec2& point) const;
    // From the nearest point of the wedge to the nearest point of the capsule's segment.
    glm::vec3 GapTo(const Capsule& capsule) const;
    glm::vec3 ShallowestExit(const Capsule& capsule) const;

    Bounds box_;
    Rise rise_;
    int riseAxis_;
    int crossAxis_;
    float sign_;
    // The triangle: low end (u0, y0), high end (u1, y0) to (u1, y1).
    float u0_;
    float u1_;
    float y0_;
    float y1_;
};

}  // namespace engine
