/*
 * Turns the registered canvases into a flat list of laid-out nodes and walks that list to draw, to
 * feed the pointer or to find buttons by name. Drawing and searching both lay out afresh through
 * Arrange, since objects may have changed since the last call. Drawing goes forwards so that later
 * nodes cover earlier ones, while the searches for a single button go backwards and so meet the
 * topmost first. The list comes by reference from the one shared layout, so it is used at once and
 * not kept.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Starts at the parent, so a canvas does not count as inside itself. A disabled canvas further up
// is passed over, which lets the one below it be laid out as a root.
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (Ref<Transform> up = canvas.transform().parent(); up; up = up->parent()) {
        for (const auto& other : up->gameObject().GetComponents<Canvas>()) {
            if (other->isActiveAndEnabled()) return true;
        }
    }
    return false;
}

}  // namespace

void UiSystem::Register(Canvas& canvas) { canvases_.emplace_back(canvas); }

std::vector<Canvas*> UiSystem::CanvasesInOrder() {
    // References that have turned null go first, because the loop below dereferences each one
    // left.
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return canvas == nullptr; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && !InsideAnotherCanvas(*canvas)) roots.push_back(canvas.get());
    }
    // Camera canvases come before overlays whatever their sortingOrder: a camera one at 5 still
    // lies under an overlay at 0. The stable sort keeps equal ones in the order they registered.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool overlayA = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool overlayB = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB) return overlayB;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

const std::vector<UiNode>& UiSystem::Arrange(glm::vec2 screen, LayoutFor purpose) {
    const std::vector<Canvas*> canvases = CanvasesInOrder();
    return layout_.Run(canvases, screen, purpose);
}

glm::vec2 UiSystem::InputScreen() const {
    const InputSystem* input = engine_.TryService<InputSystem>();
    return input ? glm::vec2(input->screenWidth(), input->screenHeight()) : glm::vec2(1080.0f, 1920.0f);
}

void UiSystem::BeginFrame() {
    const InputSystem* input = engine_.TryService<InputSystem>();
    if (!input) return;
    // Most frames have no pointer news: skip the layout then.
    if (!input->GetMouseButtonDown(0) && !pointer_.holding() && input->mouseWheel() == 0.0f) return;
    pointer_.Update(Arrange(InputScreen(), LayoutFor::Pointer), *input);
}

void UiSystem::CollectQuads(int width, int height, std::vector<ScreenQuad>& out) {
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const UiNode& node : Arrange(screen, LayoutFor::Drawing)) {
        if (!node.graphic) continue;
        const glm::vec4 color = node.graphic->color * node.tint;
        if (color.a <= 0.0f) continue;
        scratch_.clear();
        node.graphic->BuildQuads(node.local, GraphicContext{node.canvasScale, fonts_}, scratch_);
        for (const LocalQuad& quad : scratch_) out.push_back(ToScreenQuad(quad, node.placement, screen.y, color));
    }
}

bool UiSystem::PressByName(std::string_view name) {
    const std::vector<UiNode>& nodes = Arrange(InputScreen(), LayoutFor::Pointer);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->object->name() != name) continue;
        // A null selectable, another kind of widget or a refused press does not end the search; a
        // lower object of the same name gets its turn.
        if (auto* button = dynamic_cast<Button*>(it->selectable); button && button->Press()) return true;
    }
    return false;
}

bool UiSystem::FingerCanPress(const std::vector<UiNode>& nodes, const UiNode& node, glm::vec2 screen) {
    const auto* button = dynamic_cast<const Button*>(node.selectable);
    if (!button || !button->IsInteractable() || node.tint.a <= 0.0f) return false;
    const glm::vec2 centre = node.screen.PointAt(glm::vec2(0.5f));
    // Contains leaves out the right and top edges, so on a screen 1080 wide a centre at x 1080 is
    // already outside.
    if (!UiRect{glm::vec2(0.0f), screen}.Contains(centre)) return false;
    // Something else may cover the centre, so the hit test must come back to this very selectable.
    return PointerDispatch::TargetAt(nodes, centre) == node.selectable;
}

std::optional<glm::vec2> UiSystem::FingerPoint(std::string_view name) {
    const glm::vec2 screen = InputScreen();
    const std::vector<UiNode>& nodes = Arrange(screen, LayoutFor::Pointer);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->object->name() == name && FingerCanPress(nodes, *it, screen)) return it->screen.PointAt(glm::vec2(0.5f));
    }
    return std::nullopt;
}

bool UiSystem::PressTopmostPressable(const std::function<bool(std::string_view)>& wanted) {
    const glm::vec2 screen = InputScreen();
    const std::vector<UiNode>& nodes = Arrange(screen, LayoutFor::Pointer);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // The name is asked about first, whether or not the object is a button, before the
        // costlier hit test.
        if (!wanted(it->object->name()) || !FingerCanPress(nodes, *it, screen)) continue;
        if (auto* button = dynamic_cast<Button*>(it->selectable); button && button->Press()) return true;
    }
    return false;
}

std::vector<std::string> UiSystem::FingerPressableButtons() {
    const glm::vec2 screen = InputScreen();
    const std::vector<UiNode>& nodes = Arrange(screen, LayoutFor::Pointer);
    std::vector<std::string> names;
    for (const UiNode& node : nodes) {
        if (FingerCanPress(nodes, node, screen)) names.push_back(node.object->name());
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring repeats, so it relies on the sort: Play, Back, Play becomes
    // Back, Play, Play and then Back, Play.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
