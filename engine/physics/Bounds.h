#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space.
class Bounds {
public:
    Bounds() = default;
    // A negative size counts as its absolute value.
    Bounds(const glm::vec3& center, const glm::vec3& size) {
        const glm::vec3 half = Abs(size) * 0.5f;
        min_ = center - half;
        max_ = center + half;
    }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        Bounds bounds;
        bounds.min_ = min;
        bounds.max_ = max;
        return bounds;
    }

    glm::vec3 center() const { return (min_ + max_) * 0.5f; }
    glm::vec3 size() const { return max_ - min_; }
    glm::vec3 extents() const { return size() * 0.5f; }
    const glm::vec3& min() const { return min_; }
    const glm::vec3& max() const { return max_; }

    // Boxes that only share a face do not intersect.
    bool Intersects(const Bounds& other) const {
        return min_.x < other.max_.x && other.min_.x < max_.x && min_.y < other.max_.y && other.min_.y < max_.y &&
               min_.z < other.max_.z && other.min_.z < max_.z;
    }
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, min_, max_); }
    Bounds Encapsulating(const Bounds& other) const;
    Bounds Expanded(float margin) const;
    // The box around this one once carried by the matrix; exact for turns by quarter turns.
    Bounds Transformed(const glm::mat4& matrix) const { return Carried(center(), size(), matrix); }
    // The same for the box of this center and size, without building it first.
    static Bounds Carried(const glm::vec3& center, const glm::vec3& size, const glm::mat4& matrix) {
        const glm::vec3 middle = TurnedCenter(center, matrix) + glm::vec3(matrix[3]);
        const glm::vec3 reach = TurnedHalf(size, matrix);
        return FromMinMax(middle - reach, middle + reach);
    }
    // The parts of Carried that the matrix's translation leaves alone: the center turned and
    // scaled, and the half sizes projected onto each axis.
    static glm::vec3 TurnedCenter(const glm::vec3& center, const glm::mat4& matrix) {
        return (glm::vec3(matrix[0]) * center.x + glm::vec3(matrix[1]) * center.y) + glm::vec3(matrix[2]) * center.z;
    }
    static glm::vec3 TurnedHalf(const glm::vec3& size, const glm::mat4& matrix) {
        const glm::vec3 half = Abs(size) * 0.5f;
        return Abs(glm::vec3(matrix[0])) * half.x + Abs(glm::vec3(matrix[1])) * half.y +
               Abs(glm::vec3(matrix[2])) * half.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;

private:
    // Without branches, unlike glm::abs, which the compiler keeps as compares and jumps.
    static glm::vec3 Abs(const glm::vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
};

}  // namespace engine
