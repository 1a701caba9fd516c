/*
 * Supplies the anchor and placement arithmetic shared by layout and drawing.
 */
#include "engine/ui/UiGeometry.h"

namespace engine {

// Relies on the enum's row by row order: LowerRight is 8, so column 2 and row 2 give (1,0).
glm::vec2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;  // 0 upper, 1 middle, 2 lower
    return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

UiRect Placement::Apply(const UiRect& local) const {
    const glm::vec2 a = Apply(local.min);
    const glm::vec2 b = Apply(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

// The pivot keeps its screen position: pivot 10 with factor 2 shifts the offset by -10 local
// units.
Placement Placement::ScaledAbout(glm::vec2 pivot, glm::vec2 factor) const {
    // local -> pivot + factor * (local - pivot) -> this placement
    return {offset + scale * (pivot - factor * pivot), scale * factor};
}

}  // namespace engine
