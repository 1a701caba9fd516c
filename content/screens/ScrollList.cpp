/*
 * Scrolls a column of equal rows by moving their holder and switching rows on or off. A press
 * records where the drag began, a drag turns pixels into canvas units, and both Start and drags
 * end in ScrollTo, which clamps the offset.
 */
#include "content/screens/ScrollList.h"

#include <algorithm>

namespace content {

float ScrollList::maxOffset() const {
    // The last row has no gap below it. Ten rows of 100 with a step of 120 make 9 * 120 + 100 =
    // 1180, so a view of 500 scrolls up to 680.
    const float listHeight = rows.empty() ? 0.0f : static_cast<float>(rows.size() - 1) * rowStep + rowHeight;
    return std::max(0.0f, listHeight - viewHeight);
}

void ScrollList::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    if (content) content->anchoredPosition.y = offset_;
    constexpr float kSlack = 0.5f;  // rounding at the edges
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float top = static_cast<float>(i) * rowStep - offset_;
        rows[i]->SetActive(top >= -kSlack && top + rowHeight <= viewHeight + kSlack);
    }
    if (moreBelow) moreBelow->SetActive(offset_ < maxOffset() - kSlack);
}

void ScrollList::OnPointerDown(glm::vec2 position, const engine::UiRect&) {
    // Drags are measured from this fixed start, so rounding and clamping do not add up from one
    // move to the next.
    grabY_ = position.y;
    grabOffset_ = offset_;
}

void ScrollList::OnPointerDrag(glm::vec2 position, const engine::UiRect& rect) {
    if (rect.size().y <= 0.0f || viewHeight <= 0.0f) return;
    // Screen pixels grow upwards, like the offset: dragging up shows the rows further down.
    const float unitsPerPixel = viewHeight / rect.size().y;
    ScrollTo(grabOffset_ + (position.y - grabY_) * unitsPerPixel);
}

}  // namespace content
