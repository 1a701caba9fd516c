/*
 * Keeps a value inside a range and shows it through anchors. Pointer positions become fractions,
 * and every change of the value passes through SetValue, which clamps, rounds and notifies. The
 * layout then calls DriveRects, before the children are placed, so the fill and handle follow in
 * that same layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    // Setting the value again pulls it into the new range and reports it if it moved.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

void Slider::SetValue(float value) {
    float kept = std::clamp(value, min_, max_);
    // Rounding may step past a fractional bound, so the range wins over roundness.
    if (wholeNumbers_) kept = std::clamp(std::round(kept), min_, max_);
    // Dragging within one whole number therefore raises no repeated events.
    if (kept == value_) return;
    value_ = kept;
    onValueChanged.Invoke(value_);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::DriveRects(const UiRect& own) {
    (void)own;
    const float at = normalizedValue();
    // Only the x anchors are driven; vertical placement, offsets and sizes stay as set.
    if (fillRect) {
        fillRect->anchorMin.x = 0.0f;
        fillRect->anchorMax.x = at;
    }
    if (handleRect) {
        handleRect->anchorMin.x = at;
        handleRect->anchorMax.x = at;
    }
}

void Slider::OnPointerDown(glm::vec2 position, const UiRect& rect) { FollowPointer(position, rect); }
void Slider::OnPointerDrag(glm::vec2 position, const UiRect& rect) { FollowPointer(position, rect); }

void Slider::FollowPointer(glm::vec2 position, const UiRect& rect) {
    const float width = rect.size().x;
    if (width > 0.0f) SetNormalizedValue((position.x - rect.min.x) / width);
}

}  // namespace engine
