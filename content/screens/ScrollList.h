#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace content {

// A list of equal rows in a view. A row that does not fit the view whole is switched off.
class ScrollList : public engine::ScrollView {
public:
    engine::Ref<engine::RectTransform> content;  // anchored at the view's top; holds the rows
    std::vector<engine::Ref<engine::GameObject>> rows;
    float rowHeight = 0.0f;  // canvas units
    float rowStep = 0.0f;    // row height and the gap below it

protected:
    float contentHeight() const override;
    float step() const override { return rowStep; }
    void Show(float offset) override;
};

}  // namespace content
