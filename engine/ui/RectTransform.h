#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Placement of an interface object inside its parent's rect, next to its Transform.
// Anchors are fractions of the parent's rect (y up); when they meet in one point the rect
// has the size sizeDelta, when they are apart it stretches and sizeDelta is added to the
// stretch. anchoredPosition moves the pivot away from its anchor point. Units are canvas
// units (reference pixels). The Transform's local scale scales the rect about its pivot.
// An interface object without one fills its parent.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

    // Anchors at one point of the parent, with a size.
    void SetAnchored(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    // Stretched between two anchors, with its edges moved by offsetMin (bottom left) and
    // offsetMax (top right); (0,0) anchors and offsets fill the parent.
    void SetStretched(glm::vec2 min, glm::vec2 max, glm::vec2 offsetMin = glm::vec2(0.0f),
                      glm::vec2 offsetMax = glm::vec2(0.0f));

    // This rect inside the parent's rect, both in the parent's local space.
    UiRect Compute(const UiRect& parent) const;

    // Screen pixels (origin bottom left, y up) as of the last layout of its canvas.
    const UiRect& rect() const { return screenRect_; }

private:
    friend class UiLayout;
    UiRect screenRect_;
};

}  // namespace engine
