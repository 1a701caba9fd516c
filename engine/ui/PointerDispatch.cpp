/*
 * Turns the state of the primary button and wheel into calls on selectables, using the laid-out
 * nodes passed to each Update. A press is remembered in pressed_, or in refused_ when its target
 * is enabled but not interactable, and later updates follow that one until the release. Hit tests
 * walk the nodes from last to first, then up the parent indices.
 */
#include "engine/ui/PointerDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The first hit from the end decides alone: if neither it nor a parent is selectable, the result
// is null and nothing behind it is tried. The climb ends at a negative parent index. Selectables
// that are not interactable are returned too, so they still block what lies behind.
Selectable* PointerDispatch::TargetAt(const std::vector<UiNode>& nodes, glm::vec2 point) {
    for (int index = static_cast<int>(nodes.size()) - 1; index >= 0; --index) {
        const UiNode& node = nodes.at(static_cast<std::size_t>(index));
        const bool target = node.selectable || (node.graphic && node.graphic->raycastTarget);
        if (!target || !node.screen.Contains(point)) continue;
        for (int at = index; at >= 0; at = nodes.at(static_cast<std::size_t>(at)).parent) {
            if (Selectable* found = nodes.at(static_cast<std::size_t>(at)).selectable) return found;
        }
        return nullptr;
    }
    return nullptr;
}

const UiNode* PointerDispatch::NodeOf(const std::vector<UiNode>& nodes, const Selectable& selectable) {
    for (const UiNode& node : nodes) {
        if (node.selectable == &selectable) return &node;
    }
    return nullptr;
}

// The press is forgotten before the handler runs, so holding() no longer counts it there.
void PointerDispatch::Release(Selectable& held, bool over) {
    pressed_ = nullptr;
    Guarded(held, "OnPointerUp", [&] { held.OnPointerUp(over); });
}

void PointerDispatch::Scroll(const std::vector<UiNode>& nodes, glm::vec2 point, float notches) {
    for (int index = static_cast<int>(nodes.size()) - 1; index >= 0; --index) {
        const UiNode& node = nodes.at(static_cast<std::size_t>(index));
        const bool target = node.selectable || (node.graphic && node.graphic->raycastTarget);
        if (!target || !node.screen.Contains(point)) continue;
        for (int at = index; at >= 0; at = nodes.at(static_cast<std::size_t>(at)).parent) {
            Selectable* selectable = nodes.at(static_cast<std::size_t>(at)).selectable;
            // Unlike a press, the wheel passes over a selectable that is not interactable or
            // declines it, and goes on to the parents.
            if (!selectable || !selectable->IsInteractable()) continue;
            bool taken = false;
            Guarded(*selectable, "OnScroll", [&] { taken = selectable->OnScroll(notches); });
            if (taken) return;
        }
        // Nodes behind the topmost target never get the wheel, even when nobody took it.
        return;
    }
}

void PointerDispatch::Update(const std::vector<UiNode>& nodes, const InputSystem& input) {
    const glm::vec2 at = input.mousePosition();
    if (input.mouseWheel() != 0.0f) Scroll(nodes, at, input.mouseWheel());
    if (input.GetMouseButtonDown(0)) {
        if (pressed_) Release(*pressed_, false);  // its release never came
        refused_ = nullptr;
        Selectable* target = TargetAt(nodes, at);
        if (target && target->IsInteractable()) {
            pressed_ = target;
            // The target was just found in these nodes, so NodeOf cannot return null here.
            const UiRect rect = NodeOf(nodes, *target)->screen;
            Guarded(*target, "OnPointerDown", [&] { target->OnPointerDown(at, rect); });
        } else if (target && target->isActiveAndEnabled()) {
            refused_ = target;
        }
        return;
    }
    if (refused_ && input.GetMouseButtonUp(0)) {
        Selectable& greyed = *refused_;
        refused_ = nullptr;
        // Counts as a tap only if the pointer is released over the same selectable and that is
        // still not interactable.
        if (TargetAt(nodes, at) == &greyed && !greyed.IsInteractable()) {
            Guarded(greyed, "OnRefusedTap", [&] { greyed.OnRefusedTap(); });
        }
        return;
    }
    if (!pressed_) return;
    Selectable& held = *pressed_;
    if (input.GetMouseButtonUp(0)) {
        // The release is delivered even if the selectable has stopped being interactable since the
        // press, so each OnPointerDown can be matched by an OnPointerUp.
        Release(held, TargetAt(nodes, at) == &held);
        return;
    }
    const UiNode* node = NodeOf(nodes, held);
    // A held selectable missing from the current nodes gets no drags, but stays pressed until the
    // release.
    if (node && held.IsInteractable() && input.GetMouseButton(0)) {
        const UiRect rect = node->screen;
        Guarded(held, "OnPointerDrag", [&] { held.OnPointerDrag(at, rect); });
    }
}

}  // namespace engine
