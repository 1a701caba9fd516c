/*
 * Breaks a text into lines once, then puts only the lines in view into the label each time the
 * scroll offset changes. SetText needs the label, viewWidth and viewHeight to be set beforehand.
 */
#include "engine/ui/ScrollText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/LineBreaks.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScrollText::SetText(std::string text) {
    text_ = std::move(text);
    // Measured at the reference size, in canvas units: the same lines at any window size.
    FontRasterizer& fonts = gameObject().engine().Service<UiSystem>().fonts();
    const int size = label->fontSize;
    const bool bold = label->bold;
    lines_ = BreakLines(text_, viewWidth, [&](std::string_view line) { return static_cast<float>(fonts.Width(line, size, bold)); });
    lineHeight_ = static_cast<float>(fonts.LineHeight(size, bold));
    // Comes last because clamping the offset and showing the text both use the new lines and line
    // height.
    ScrollTo(0.0f);
}

std::size_t ScrollText::linesInView() const {
    if (lineHeight_ <= 0.0f) return 0;
    return static_cast<std::size_t>(std::max(1.0f, std::floor(viewHeight / lineHeight_)));
}

// With a view of 100, lines of 30 and 10 lines, 3 fit and 7 are hidden: 100 + 210 = 310, so the
// furthest offset, 210, is exactly 7 lines.
float ScrollText::contentHeight() const {
    const std::size_t hidden = lines_.size() - std::min(lines_.size(), linesInView());
    return viewHeight + static_cast<float>(hidden) * lineHeight_;
}

void ScrollText::Show(float offset) {
    first_ = lineHeight_ > 0.0f ? static_cast<std::size_t>(std::lround(offset / lineHeight_)) : 0;
    first_ = std::min(first_, lines_.size());
    const std::size_t end = std::min(lines_.size(), first_ + linesInView());
    std::string shown;
    for (std::size_t i = first_; i < end; ++i) {
        if (i > first_) shown += '\n';
        shown += lines_[i];
    }
    if (label) label->text = std::move(shown);
}

}  // namespace engine
