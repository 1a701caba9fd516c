/*
 * Tests an upright capsule against axis-aligned boxes by way of its inner segment. GapTo finds the
 * shortest vector between box and segment, and a length below the radius means overlap. Separation
 * scales that vector into a push, or turns to ShallowestExit when the gap is too small to give a
 * direction.
 */
#include "engine/physics/Capsule.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Height 2 with radius 0.5 leaves a half segment of 0.5.
Capsule::Capsule(const glm::vec3& center, float height, float radius)
    : center_(center), halfSegment_(std::max(0.0f, height * 0.5f - radius)), radius_(std::max(0.0f, radius)) {}

Bounds Capsule::bounds() const {
    const glm::vec3 half(radius_, halfSegment_ + radius_, radius_);
    return Bounds::FromMinMax(center_ - half, center_ + half);
}

Capsule Capsule::Moved(const glm::vec3& delta) const {
    Capsule moved = *this;
    moved.center_ += delta;
    return moved;
}

glm::vec3 Capsule::GapTo(const Bounds& box) const {
    const float low = segmentLow();
    const float high = segmentHigh();
    float segmentY;
    float boxY;
    if (high < box.min().y) {
        segmentY = high;
        boxY = box.min().y;
    } else if (low > box.max().y) {
        segmentY = low;
        boxY = box.max().y;
    } else {
        // The height ranges meet, so one shared height serves both and the vertical gap is zero.
        segmentY = boxY = std::clamp(center_.y, std::max(low, box.min().y), std::min(high, box.max().y));
    }
    const glm::vec3 onBox = box.ClosestPoint({center_.x, boxY, center_.z});
    // The result points from the box towards the segment, the way a push must go.
    return glm::vec3(center_.x, segmentY, center_.z) - onBox;
}

bool Capsule::Overlaps(const Bounds& box) const {
    const glm::vec3 gap = GapTo(box);
    return glm::dot(gap, gap) < radius_ * radius_;
}

std::optional<glm::vec3> Capsule::Separation(const Bounds& box) const {
    const glm::vec3 gap = GapTo(box);
    const float distanceSquared = glm::dot(gap, gap);
    if (distanceSquared >= radius_ * radius_) return std::nullopt;
    // Below this the gap has no usable direction: the segment itself is inside the box.
    constexpr float kDirectionless = 1e-12f;
    if (distanceSquared <= kDirectionless) return ShallowestExit(box);
    const float distance = std::sqrt(distanceSquared);
    // With radius 0.5 and a gap of 0.3, the push is 0.2 long.
    return gap * ((radius_ - distance) / distance);
}

glm::vec3 Capsule::ShallowestExit(const Bounds& box) const {
    const float low = segmentLow();
    const float high = segmentHigh();
    // Each exit carries the whole capsule past one face: with the box top at 1, low at 0.8 and
    // radius 0.5, the upward one is 0.7.
    const std::array<glm::vec3, 6> exits = {
        glm::vec3(box.max().x - center_.x + radius_, 0, 0), glm::vec3(box.min().x - center_.x - radius_, 0, 0),
        glm::vec3(0, box.max().y - low + radius_, 0),       glm::vec3(0, box.min().y - high - radius_, 0),
        glm::vec3(0, 0, box.max().z - center_.z + radius_), glm::vec3(0, 0, box.min().z - center_.z - radius_),
    };
    return *std::min_element(exits.begin(), exits.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return glm::dot(a, a) < glm::dot(b, b);
    });
}

}  // namespace engine
