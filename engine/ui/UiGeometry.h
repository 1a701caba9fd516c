#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle with y up. Layout works in canvas units; computed rects are in
// screen pixels with the origin at the bottom left, like the pointer.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    // (0,0) is the bottom left corner, (1,1) the top right.
    glm::vec2 PointAt(glm::vec2 fraction) const { return min + size() * fraction; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool operator==(const UiRect&) const = default;
};

// Where content sits inside a rect (text, the children of a layout group).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as a fraction of the rect, y up: UpperLeft is (0,1).
glm::vec2 AnchorFraction(TextAnchor anchor);

// Maps one node's local space to screen pixels: screen = offset + scale * local.
struct Placement {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 Apply(glm::vec2 local) const { return offset + scale * local; }
    // A mirrored scale turns min and max around; the result is kept ordered.
    UiRect Apply(const UiRect& local) const;
    // This placement after a scale about a point of the local space.
    Placement ScaledAbout(glm::vec2 pivot, glm::vec2 factor) const;
};

}  // namespace engine
