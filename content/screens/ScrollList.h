#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace content {

// A list of equal rows in a view that a drag scrolls up and down. The interface draws no
// clipping, so a row that does not fit the view whole is switched off.
class ScrollList : public engine::Selectable {
public:
    engine::Ref<engine::RectTransform> content;  // anchored at the view's top; holds the rows
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Ref<engine::GameObject> moreBelow;  // shown while rows wait below the view
    float viewHeight = 0.0f;  // canvas units
    float rowHeight = 0.0f;
    float rowStep = 0.0f;     // row height and the gap below it

    // How far the list is scrolled, in canvas units from the top; kept inside the list.
    void ScrollTo(float offset);
    float offset() const { return offset_; }
    float maxOffset() const;

protected:
    void Start() override { ScrollTo(offset_); }
    void OnPointerDown(glm::vec2 position, const engine::UiRect& rect) override;
    void OnPointerDrag(glm::vec2 position, const engine::UiRect& rect) override;

private:
    float offset_ = 0.0f;
    float grabY_ = 0.0f;
    float grabOffset_ = 0.0f;
};

}  // namespace content
