#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

float ScrollView::maxOffset() const { return std::max(0.0f, contentHeight() - viewHeight); }

void ScrollView::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    Show(offset_);
    constexpr float kSlack = 0.5f;  // rounding at the end
    if (moreBelow) moreBelow->SetActive(offset_ < maxOffset() - kSlack);
}

float ScrollView::page() const {
    const float one = step();
    return one > 0.0f ? std::max(1.0f, std::floor(viewHeight / one)) * one : viewHeight;
}

void ScrollView::Update() {
    if (!IsInteractable()) return;
    float by = 0.0f;
    if (Input::GetKeyDown(Key::Up)) by -= step();
    if (Input::GetKeyDown(Key::Down)) by += step();
    if (Input::GetKeyDown(Key::PageUp)) by -= page();
    if (Input::GetKeyDown(Key::PageDown)) by += page();
    if (by != 0.0f) ScrollTo(offset_ + by);
}

void ScrollView::OnPointerDown(glm::vec2 position, const UiRect&) {
    grabY_ = position.y;
    grabOffset_ = offset_;
}

void ScrollView::OnPointerDrag(glm::vec2 position, const UiRect& rect) {
    if (rect.size().y <= 0.0f || viewHeight <= 0.0f) return;
    // Screen pixels grow upwards, like the offset: dragging up shows what is further down.
    const float unitsPerPixel = viewHeight / rect.size().y;
    ScrollTo(grabOffset_ + (position.y - grabY_) * unitsPerPixel);
}

bool ScrollView::OnScroll(float notches) {
    // Turned away from the player, the wheel goes back up, as in any reader.
    ScrollTo(offset_ - notches * static_cast<float>(stepsPerNotch) * step());
    return true;
}

}  // namespace engine
