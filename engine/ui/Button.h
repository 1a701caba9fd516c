#pragma once

#include <limits>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires onClick when a press that began on it ends on it. It shrinks while held and
// springs back with a small overshoot, in real time so it also works in a frozen game.
class Button : public Selectable {
public:
    Event<> onClick;
    // A tap on it while greyed out, so the game can say why it cannot be pressed.
    Event<> onRefusedClick;
    float pressedScale = 0.92f;
    float springSeconds = 0.2f;

    // A whole tap at once, for scripted runs: the feedback and the click. False when the
    // button cannot be pressed now.
    bool Press();

    glm::vec2 feedbackScale() const override;

protected:
    void OnPointerDown(glm::vec2 position, const UiRect& rect) override;
    void OnPointerUp(bool over) override;
    void OnRefusedTap() override;

private:
    // A throwing handler is logged; the handlers after it are skipped for this click.
    void Click();
    double Now() const;

    bool held_ = false;
    double releasedAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine
