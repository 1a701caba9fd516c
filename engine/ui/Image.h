#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A coloured interface picture that can be shown partly filled (a power bar).
class Image : public Behaviour {
public:
    glm::vec4 color{1.0f};

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
