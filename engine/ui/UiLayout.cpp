/*
 * Flattens the object trees of the canvases into one list of nodes with screen rects, tints and
 * parent indices. Run builds a root frame for each canvas, and Place walks down from it, deriving
 * each node from its parent's local rect, placement and tint. Parents come before their children
 * and later siblings after earlier ones, an order that hit testing depends on. The list is a
 * member that the next Run clears, so the returned reference shows only the latest layout.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

const std::vector<UiNode>& UiLayout::Run(std::span<Canvas* const> canvases, glm::vec2 screen, LayoutFor purpose) {
    nodes_.clear();
    purpose_ = purpose;
    if (screen.x <= 0.0f || screen.y <= 0.0f) return nodes_;  // a minimised window
    for (Canvas* canvas : canvases) {
        UiNode whole;
        whole.canvasScale = canvas->ScaleFactor(screen);
        // Canvas units: a screen 1000 pixels wide at scale 2 is 500 units wide.
        whole.local = {glm::vec2(0.0f), screen / whole.canvasScale};
        if (!canvas->ignoreReservedBand) {
            // Bands are fractions of the screen height: 0.1 of 2000 pixels at scale 2 lifts the
            // bottom by 100 units.
            whole.local.min.y += screen.y * bandBottom_ / whole.canvasScale;
            whole.local.max.y -= screen.y * bandTop_ / whole.canvasScale;
        }
        whole.placement.scale = glm::vec2(whole.canvasScale);
        Place(canvas->gameObject(), whole, -1);
    }
    return nodes_;
}

void UiLayout::ReserveBand(float top, float bottom) {
    // Half the screen at most for each band, so the two can meet but never cross.
    bandTop_ = std::clamp(top, 0.0f, 0.5f);
    bandBottom_ = std::clamp(bottom, 0.0f, 0.5f);
}

void UiLayout::Place(GameObject& object, const UiNode& frame, int parent) {
    UiNode node;
    node.object = &object;
    node.parent = parent;
    node.tint = frame.tint;
    node.canvasScale = frame.canvasScale;
    RectTransform* rect = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            rect = r;
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            // The first active graphic wins, and likewise the first active selectable; further
            // ones on the same object get no node.
            if (!node.graphic && g->isActiveAndEnabled()) node.graphic = g;
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (!node.selectable && s->isActiveAndEnabled()) node.selectable = s;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            node.tint.a *= group->alpha;
        }
    }

    if (parent < 0) {
        // A canvas covers the screen whatever its own rect and scale say.
        node.local = frame.local;
        node.placement = frame.placement;
    } else {
        // The rect is in the parent's local space, and the children use that same space, so only
        // scales change the placement.
        node.local = rect ? rect->Compute(frame.local) : frame.local;
        const glm::vec2 pivot = node.local.PointAt(rect ? rect->pivot : glm::vec2(0.5f));
        glm::vec2 factor(object.transform().localScale());
        // Press feedback changes the drawn size only; layouts for other purposes keep the unscaled
        // rect.
        if (node.selectable && purpose_ == LayoutFor::Drawing) factor *= node.selectable->feedbackScale();
        node.placement = frame.placement.ScaledAbout(pivot, factor);
    }
    node.screen = node.placement.Apply(node.local);
    if (rect) rect->screenRect_ = node.screen;
    // Applied before the children are placed, so they inherit the disabled tint.
    if (node.selectable) node.tint *= node.selectable->tint();

    // Taken before the push, this is the node's own position, which its children store as their
    // parent.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    // Drivers run before the recursion because they change the anchors that the children's Compute
    // reads.
    for (const auto& component : object.components()) {
        auto* driver = dynamic_cast<RectDriver*>(component.get());
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (driver && behaviour && behaviour->isActiveAndEnabled()) driver->DriveRects(node.local);
    }
    for (Transform* child : object.transform().children()) {
        // Passes the local node, not the list's element, because the list may reallocate as
        // children are added. An inactive child is skipped with everything below it.
        if (child->gameObject().activeSelf()) Place(child->gameObject(), node, index);
    }
}

}  // namespace engine
