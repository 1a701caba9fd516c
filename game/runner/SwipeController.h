#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// The touch screen's swipes: one finger that has travelled more than 2% of the screen
// width gives its command while it is still moving, once per touch.
class SwipeController : public engine::Behaviour {
protected:
    void Update() override;

private:
    bool m_IsSwiping = false;
    glm::vec2 m_StartingTouch{0.0f};
};
