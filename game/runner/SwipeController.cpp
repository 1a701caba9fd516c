/*
 * Remembers where a single finger lands, measures its travel each frame, and passes a long enough
 * move to PlayerScript by its larger axis.
 */
#include "game/runner/SwipeController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/runner/PlayerScript.h"

namespace {
constexpr float kMinSwipeWidths = 0.02f;
}

void SwipeController::Update() {
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (m_IsSwiping) {
        // In screen widths, so the same gesture works on every screen size.
        const glm::vec2 travel = (touch.position - m_StartingTouch) / static_cast<float>(engine::Screen::width());
        // On a screen 1000 pixels wide, this takes more than 20 pixels.
        if (glm::length(travel) > kMinSwipeWidths) {
            engine::Ref<PlayerScript> runner = PlayerScript::instance;
            // An exact diagonal counts as sideways, since y must be strictly larger.
            if (std::abs(travel.y) > std::abs(travel.x)) {
                travel.y < 0.0f ? runner->DownSwiped() : runner->UpSwiped();
            } else {
                travel.x < 0.0f ? runner->LeftSwiped() : runner->RightSwiped();
            }
            // Blocks further commands until a new touch begins.
            m_IsSwiping = false;
        }
    }
    if (touch.phase == engine::TouchPhase::Began) {
        m_StartingTouch = touch.position;
        m_IsSwiping = true;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        m_IsSwiping = false;
    }
}
