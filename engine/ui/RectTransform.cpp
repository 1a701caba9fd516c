/*
 * Converts between anchor settings and a rect in the parent's local space.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::SetAnchored(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetStretched(glm::vec2 min, glm::vec2 max, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    anchorMin = min;
    anchorMax = max;
    sizeDelta = offsetMax - offsetMin;
    // Uses the current pivot, so set that first. Offsets 10 and -20 with pivot 0.5 give sizeDelta
    // -30 and position -5; Compute in a parent 100 wide then yields 10 to 80.
    anchoredPosition = offsetMin + pivot * sizeDelta;
}

UiRect RectTransform::Compute(const UiRect& parent) const {
    const glm::vec2 low = parent.PointAt(anchorMin);
    const glm::vec2 high = parent.PointAt(anchorMax);
    const glm::vec2 size = high - low + sizeDelta;
    const glm::vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - pivot * size;
    return {min, min + size};
}

}  // namespace engine
