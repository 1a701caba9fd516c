#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

// One active interface object as the last layout saw it. Valid until the objects change;
// used straight after the layout that made it.
struct UiNode {
    GameObject* object = nullptr;
    int parent = -1;       // index of the parent's node; -1 for a canvas
    UiRect local;          // its rect in its own local space
    Placement placement;   // its local space to screen pixels
    UiRect screen;         // screen pixels, origin bottom left
    glm::vec4 tint{1.0f};  // fades and disabled looks from it and above
    float canvasScale = 1.0f;
    Graphic* graphic = nullptr;        // the first enabled one
    Selectable* selectable = nullptr;  // the first enabled one
};

// Press feedback only shows: a button that shrinks under the finger must not slip out
// from under it, so pointer hits use the rects without it.
enum class LayoutFor { Pointer, Drawing };

// Lays out canvases, given in drawing order, for one screen size: every active object
// under them in hierarchy order, so later nodes draw over earlier ones.
class UiLayout {
public:
    const std::vector<UiNode>& Run(std::span<Canvas* const> canvases, glm::vec2 screen, LayoutFor purpose);

    // Canvases that keep clear of a band (see Canvas::ignoreReservedBand) get the window
    // without these shares of its height at the top and the bottom.
    void ReserveBand(float top, float bottom);

private:
    // `frame` is the parent's node, or the whole screen for a canvas.
    void Place(GameObject& object, const UiNode& frame, int parent);

    std::vector<UiNode> nodes_;
    LayoutFor purpose_ = LayoutFor::Drawing;
    float bandTop_ = 0.0f;
    float bandBottom_ = 0.0f;
};

}  // namespace engine
