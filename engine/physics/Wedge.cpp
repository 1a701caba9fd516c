#include "engine/physics/Wedge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

glm::vec2 ClosestOnSegment(const glm::vec2& from, const glm::vec2& to, const glm::vec2& point) {
    const glm::vec2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared == 0.0f) return from;
    return from + along * std::clamp(glm::dot(point - from, along) / lengthSquared, 0.0f, 1.0f);
}

}  // namespace

Wedge::Wedge(const Bounds& box, Rise rise)
    : box_(box),
      rise_(rise),
      riseAxis_(rise == Rise::PlusX || rise == Rise::MinusX ? 0 : 2),
      crossAxis_(2 - riseAxis_),
      sign_(rise == Rise::PlusX || rise == Rise::PlusZ ? 1.0f : -1.0f),
      u0_(std::min(AlongRise(box.min()), AlongRise(box.max()))),
      u1_(std::max(AlongRise(box.min()), AlongRise(box.max()))),
      y0_(box.min().y),
      y1_(box.max().y) {}

glm::vec3 Wedge::ToWorld(const glm::vec2& inTriangle, float across) const {
    glm::vec3 world;
    world[riseAxis_] = sign_ * inTriangle.x;
    world.y = inTriangle.y;
    world[crossAxis_] = across;
    return world;
}

float Wedge::TopAt(float u) const {
    const float run = u1_ - u0_;
    if (run <= 0.0f) return y1_;
    return y0_ + (y1_ - y0_) * std::clamp((u - u0_) / run, 0.0f, 1.0f);
}

bool Wedge::InTriangle(const glm::vec2& point) const {
    return point.x >= u0_ && point.x <= u1_ && point.y >= y0_ && point.y <= TopAt(point.x);
}

glm::vec2 Wedge::ClosestInTriangle(const glm::vec2& point) const {
    if (InTriangle(point)) return point;
    const glm::vec2 low(u0_, y0_);
    const glm::vec2 foot(u1_, y0_);
    const glm::vec2 crest(u1_, y1_);
    const std::array<glm::vec2, 3> onEdges = {
        ClosestOnSegment(low, foot, point), ClosestOnSegment(foot, crest, point), ClosestOnSegment(low, crest, point)};
    return *std::min_element(onEdges.begin(), onEdges.end(), [&point](const glm::vec2& a, const glm::vec2& b) {
        return glm::dot(point - a, point - a) < glm::dot(point - b, point - b);
    });
}

glm::vec3 Wedge::GapTo(const Capsule& capsule) const {
    const float u = AlongRise(capsule.center());
    const float low = capsule.segmentLow();
    const float high = capsule.segmentHigh();
    const float across = Across(capsule.center());
    const float acrossGap = across - std::clamp(across, box_.min()[crossAxis_], box_.max()[crossAxis_]);
    if (u >= u0_ && u <= u1_ && low <= TopAt(u) && high >= y0_) return ToWorld(glm::vec2(0.0f), acrossGap);

    // The segment stands upright beside the triangle. Of two convex shapes apart, a nearest
    // pair always holds a corner of one of them: an end of the segment or a corner of the triangle.
    glm::vec2 gap(0.0f);
    float shortest = std::numeric_limits<float>::infinity();
    const auto consider = [&gap, &shortest](const glm::vec2& onSegment, const glm::vec2& onTriangle) {
        const glm::vec2 candidate = onSegment - onTriangle;
        const float lengthSquared = glm::dot(candidate, candidate);
        if (lengthSquared < shortest) {
            shortest = lengthSquared;
            gap = candidate;
        }
    };
    for (const float end : {low, high}) {
        const glm::vec2 onSegment(u, end);
        consider(onSegment, ClosestInTriangle(onSegment));
    }
    for (const glm::vec2& corner : {glm::vec2(u0_, y0_), glm::vec2(u1_, y0_), glm::vec2(u1_, y1_)}) {
        consider(glm::vec2(u, std::clamp(corner.y, low, high)), corner);
    }
    return ToWorld(gap, acrossGap);
}

bool Wedge::Overlaps(const Bounds& box) const {
    if (!box_.Intersects(box)) return false;
    // The box reaches highest over the top at its end nearest the wall.
    const float nearestWall = std::max(AlongRise(box.min()), AlongRise(box.max()));
    return box.min().y < TopAt(nearestWall);
}

bool Wedge::Overlaps(const Capsule& capsule) const {
    const glm::vec3 gap = GapTo(capsule);
    return glm::dot(gap, gap) < capsule.radius() * capsule.radius();
}

std::optional<glm::vec3> Wedge::Separation(const Capsule& capsule) const {
    const glm::vec3 gap = GapTo(capsule);
    const float distanceSquared = glm::dot(gap, gap);
    const float radius = capsule.radius();
    if (distanceSquared >= radius * radius) return std::nullopt;
    // Below this the gap has no usable direction: the segment itself is inside the wedge.
    constexpr float kDirectionless = 1e-12f;
    if (distanceSquared <= kDirectionless) return ShallowestExit(capsule);
    const float distance = std::sqrt(distanceSquared);
    return gap * ((radius - distance) / distance);
}

// The faces of the wedge, and the sides of the upright segment, are the only ways out that
// can be the shortest.
glm::vec3 Wedge::ShallowestExit(const Capsule& capsule) const {
    const float u = AlongRise(capsule.center());
    const float across = Across(capsule.center());
    const float radius = capsule.radius();
    const float slant = std::hypot(y1_ - y0_, u1_ - u0_);
    const glm::vec2 topNormal = slant > 0.0f ? glm::vec2(y0_ - y1_, u1_ - u0_) / slant : glm::vec2(0.0f, 1.0f);
    const float aboveTop = glm::dot(glm::vec2(u, capsule.segmentLow()) - glm::vec2(u0_, y0_), topNormal);
    const std::array<glm::vec3, 6> exits = {
        ToWorld(glm::vec2(0.0f), box_.max()[crossAxis_] - across + radius),
        ToWorld(glm::vec2(0.0f), box_.min()[crossAxis_] - across - radius),
        ToWorld({0.0f, y0_ - capsule.segmentHigh() - radius}, 0.0f),
        ToWorld({u1_ - u + radius, 0.0f}, 0.0f),
        ToWorld({u0_ - u - radius, 0.0f}, 0.0f),
        ToWorld(topNormal * (radius - aboveTop), 0.0f),
    };
    return *std::min_element(exits.begin(), exits.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return glm::dot(a, a) < glm::dot(b, b);
    });
}

float Wedge::Lift(const Capsule& capsule) const {
    const glm::vec3 gap = GapTo(capsule);
    const float radius = capsule.radius();
    if (glm::dot(gap, gap) >= radius * radius) return 0.0f;
    // Rising changes nothing across the rise, so in the triangle's plane the capsule's low end
    // is a circle of what the radius leaves after the gap across.
    const float across = gap[crossAxis_];
    const float reach = std::sqrt(std::max(0.0f, radius * radius - across * across));
    const float u = AlongRise(capsule.center());
    const float from = std::max(u0_, u - reach);
    const float to = std::min(u1_, u + reach);
    if (from > to) return 0.0f;
    // The circle rests on the top where the top's normal through its center meets it, or on
    // the nearest end of the top when that point is off the wedge.
    const float slant = std::hypot(y1_ - y0_, u1_ - u0_);
    const float lean = slant > 0.0f ? (y1_ - y0_) / slant : 0.0f;
    const float touch = std::clamp(u + reach * lean, from, to);
    const float offset = touch - u;
    const float restingLow = TopAt(touch) + std::sqrt(std::max(0.0f, reach * reach - offset * offset));
    return std::max(0.0f, restingLow - capsule.segmentLow());
}

}  // namespace engine
