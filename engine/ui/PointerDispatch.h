#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class InputSystem;
class Selectable;

// Hands the primary pointer to the interface: a press goes to the selectable under the
// topmost raycast target (see Selectable), drags follow it, and the release tells it
// whether the pointer is still over it. A wheel turned goes the same way, to the first
// selectable at or above that target that takes it. The input itself is left as it is for
// gameplay.
class PointerDispatch {
public:
    void Update(const std::vector<UiNode>& nodes, const InputSystem& input);
    // A press is going on, so the pointer must be followed even without a new press.
    bool holding() const { return pressed_ || refused_; }

    // The selectable a press at this point would reach; null when a plain picture or
    // nothing is there.
    static Selectable* TargetAt(const std::vector<UiNode>& nodes, glm::vec2 point);

private:
    void Release(Selectable& held, bool over);
    static void Scroll(const std::vector<UiNode>& nodes, glm::vec2 point, float notches);
    static const UiNode* NodeOf(const std::vector<UiNode>& nodes, const Selectable& selectable);

    Ref<Selectable> pressed_;
    Ref<Selectable> refused_;  // a press that began on a selectable that was not interactable
};

}  // namespace engine
