/*
 * Turns pointer events into clicks and derives the drawn scale from the held flag and the last
 * release time, which OnPointerUp and Press stamp before any handler runs, so no per-frame update
 * is needed.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/Easing.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    releasedAt_ = Now();
    Click();
    return true;
}

glm::vec2 Button::feedbackScale() const {
    if (held_) return glm::vec2(pressedScale);
    // Before the first release releasedAt_ is minus infinity, so the elapsed time is infinite and
    // the button rests at scale 1.
    const double since = Now() - releasedAt_;
    if (springSeconds <= 0.0f || since >= springSeconds) return glm::vec2(1.0f);
    const float t = Evaluate(Ease::BackOut, static_cast<float>(since / springSeconds));
    return glm::vec2(pressedScale + (1.0f - pressedScale) * t);
}

void Button::OnPointerDown(glm::vec2 position, const UiRect& rect) {
    (void)position, (void)rect;
    held_ = true;
}

void Button::OnPointerUp(bool over) {
    held_ = false;
    releasedAt_ = Now();
    if (over && IsInteractable()) Click();
}

void Button::OnRefusedTap() {
    Guarded(*this, "onRefusedClick", [this] { onRefusedClick.Invoke(); });
}

void Button::Click() {
    Guarded(*this, "onClick", [this] { onClick.Invoke(); });
}

double Button::Now() const { return gameObject().engine().time().unscaledTime; }

}  // namespace engine
