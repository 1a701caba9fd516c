#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screen) const {
    // Blended in log space, so a window twice as wide and half as tall keeps scale 1 at 0.5.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::Awake() {
    if (UiSystem* ui = gameObject().engine().TryService<UiSystem>()) ui->Register(*this);
}

}  // namespace engine
