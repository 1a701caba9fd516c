#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectDriver.h"

namespace engine {

// Space kept free inside a rect, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Lines up its active children that have a RectTransform from left to right, each at its
// own size (sizeDelta), with spacing between them. The row as a whole, and each child
// across it, sit inside the padded rect as childAlignment says. It sets the children's
// anchors and positions on every layout.
class HorizontalLayoutGroup : public Behaviour, public RectDriver {
public:
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void DriveRects(const UiRect& own) override;
};

}  // namespace engine
