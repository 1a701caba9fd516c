#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/LocalQuad.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Engine;

class Canvas;

// The interface's turn in the frame. Add it after the InputSystem, so BeginFrame sees this
// frame's pointer, and before any canvas is built; hand it to the renderer as a
// ScreenOverlay. Canvases are drawn camera mode first, then by sorting order, then in the
// order they were made.
class UiSystem : public EngineSystem, public ScreenOverlay {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Lays out at the input's screen size and hands pointer presses to the widgets.
    void BeginFrame() override;
    // Every active canvas's widgets, children over parents.
    void CollectQuads(int width, int height, std::vector<ScreenQuad>& out) override;

    // Lays out every canvas for a window of this size, as pointer presses see it;
    // RectTransform::rect() then reads it.
    void Layout(glm::vec2 screen) { Arrange(screen, LayoutFor::Pointer); }

    // Presses the topmost live, active, interactable button on an object of this name, as
    // a finished tap would (scripted runs); false when there is none.
    bool PressByName(std::string_view name);

    // Where a finger would tap to press the button on an object of this name: the centre
    // of the topmost such button that is shown, interactable and not covered there.
    std::optional<glm::vec2> FingerPoint(std::string_view name);
    // Presses the topmost button a finger could press now whose object name `wanted`
    // accepts, as a finished tap would; false when there is none.
    bool PressTopmostPressable(const std::function<bool(std::string_view)>& wanted);
    // The object names of every button a finger could press now, sorted, each once.
    std::vector<std::string> FingerPressableButtons();
    // Shares of the window's height at the top and bottom that screens keep clear of.
    void ReserveBand(float top, float bottom) { layout_.ReserveBand(top, bottom); }

    // One-way transitions (a popup opening, a slide) last this share of their time; below 1
    // for players who want less motion. Looping ones keep their pace.
    float transitionScale = 1.0f;

    // The interface's font, for widgets that lay out text before it is drawn.
    FontRasterizer& fonts() { return fonts_; }

    // Canvases sign up when they wake.
    void Register(Canvas& canvas);

private:
    const std::vector<UiNode>& Arrange(glm::vec2 screen, LayoutFor purpose);
    std::vector<Canvas*> CanvasesInOrder();
    glm::vec2 InputScreen() const;
    // The one rule for both questions above.
    static bool FingerCanPress(const std::vector<UiNode>& nodes, const UiNode& node, glm::vec2 screen);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    UiLayout layout_;
    PointerDispatch pointer_;
    FontRasterizer fonts_;
    std::vector<LocalQuad> scratch_;
};

}  // namespace engine
