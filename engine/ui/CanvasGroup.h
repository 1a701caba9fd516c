#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades an interface object together with everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
};

}  // namespace engine
