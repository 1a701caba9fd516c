#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// An interface object that takes pointer presses. It can be pressed over its whole rect
// and over the children that are raycast targets. A press goes to the topmost raycast
// target under the pointer and from there to the nearest selectable at or above it; when
// that one is not interactable, it only hears of a whole tap (OnRefusedTap): a greyed-out
// button on top still blocks what is underneath.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    // Multiplies the colour of the object and everything under it while not interactable.
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.75f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    glm::vec4 tint() const { return interactable ? glm::vec4(1.0f) : disabledTint; }
    // An extra scale about the pivot while it is being pressed (feedback); 1 otherwise.
    virtual glm::vec2 feedbackScale() const { return glm::vec2(1.0f); }

protected:
    friend class PointerDispatch;
    // Pointer positions are screen pixels, origin bottom left; `rect` is this object's rect.
    virtual void OnPointerDown(glm::vec2 position, const UiRect& rect) { (void)position, (void)rect; }
    virtual void OnPointerDrag(glm::vec2 position, const UiRect& rect) { (void)position, (void)rect; }
    // `over`: released over this same object.
    virtual void OnPointerUp(bool over) { (void)over; }
    // A mouse wheel turned over it (notches, away from the player positive); true when taken.
    // One not taken goes on to the selectables it lies in.
    virtual bool OnScroll(float notches) {
        (void)notches;
        return false;
    }
    // A press began and ended on it while it was not interactable.
    virtual void OnRefusedTap() {}
};

}  // namespace engine
