/*
 * Measures the row of active children first, then places them one after another from the aligned
 * left edge, overwriting their anchors and positions but only reading their sizes.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::DriveRects(const UiRect& own) {
    std::vector<RectTransform*> row;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto rect = child->gameObject().GetComponent<RectTransform>()) row.push_back(rect.get());
    }
    if (row.empty()) return;

    const UiRect inner{own.min + glm::vec2(padding.left, padding.bottom), own.max - glm::vec2(padding.right, padding.top)};
    // The early return above keeps size() - 1 from wrapping. Two children 100 wide with spacing 20
    // take 220; in an inner width of 500 with align.x 0.5 the row starts 140 in.
    float width = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row) width += rect->sizeDelta.x;
    const glm::vec2 align = AnchorFraction(childAlignment);

    // Children are anchored at the group's bottom left corner, so positions are offsets from it.
    float x = inner.min.x + (inner.size().x - width) * align.x;
    for (RectTransform* rect : row) {
        const glm::vec2 size = rect->sizeDelta;
        const glm::vec2 min{x, inner.min.y + (inner.size().y - size.y) * align.y};
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(0.0f);
        // The position is that of the pivot: a left edge 20 from the group's, width 100 and pivot
        // 0.5 give 70.
        rect->anchoredPosition = min - own.min + rect->pivot * size;
        x += size.x + spacing;
    }
}

}  // namespace engine
