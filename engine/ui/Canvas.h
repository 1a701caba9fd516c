#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Both modes draw over the scene; camera canvases go under every overlay canvas.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of an interface tree. Its rect is the whole window, measured in reference
// pixels: the window is scaled from the reference resolution by matching its width
// (matchWidthOrHeight 0, the default, so rows of buttons always fit across a portrait
// phone), its height (1), or a blend of both. A canvas inside another canvas is drawn as
// part of the outer one. Add the UiSystem to the engine before building canvases.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws later, over lower ones of the same mode
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Laid out over the whole window, also over a band the screens keep clear of (a banner).
    bool ignoreReservedBand = false;

    // Screen pixels per reference pixel for a window of this size.
    float ScaleFactor(glm::vec2 screen) const;

protected:
    void Awake() override;
};

}  // namespace engine
