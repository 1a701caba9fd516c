#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace content {

struct LoadingOverlayParts {
    engine::GameObject& loading;  // the whole overlay, shown
    engine::GameObject& offer;    // its double-coins offer
};

// A full-screen "Loading…" overlay over `root` with a double-coins offer on it:
// `prefix` + "Double2xButton" calls `watch`, `prefix` + "NoThanksButton" calls `decline`.
LoadingOverlayParts LoadingOverlay(engine::GameObject& root, const std::string& prefix, std::function<void()> watch,
                                   std::function<void()> decline);

}  // namespace content
