/*
 * Measures the rows and, for a given scroll offset, moves their parent and decides which of them
 * are on.
 */
#include "content/screens/ScrollList.h"

namespace content {

float ScrollList::contentHeight() const {
    // No gap follows the last row: three rows of 210 at step 224 make 658. Without the empty test,
    // size() - 1 would wrap round.
    return rows.empty() ? 0.0f : static_cast<float>(rows.size() - 1) * rowStep + rowHeight;
}

void ScrollList::Show(float offset) {
    if (content) content->anchoredPosition.y = offset;
    constexpr float kSlack = 0.5f;  // rounding at the edges
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float top = static_cast<float>(i) * rowStep - offset;
        // With height 210 and step 224, an offset of 10 puts row 0 at -10 and switches it off.
        rows[i]->SetActive(top >= -kSlack && top + rowHeight <= viewHeight + kSlack);
    }
}

}  // namespace content
