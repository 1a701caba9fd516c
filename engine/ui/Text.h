#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A line of interface text.
class Text : public Behaviour {
public:
    std::string text;
    glm::vec4 color{1.0f};
    int fontSize = 48;  // pixels at the 1080x1920 reference resolution
};

}  // namespace engine
