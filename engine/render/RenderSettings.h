#pragma once

#include <glm/glm.hpp>

namespace engine {

// The look of the whole scene: fog, light and sky. One set per engine; game code changes
// it through RenderSettings::current(), also in headless runs that draw nothing.
struct RenderSettings {
    bool fog = false;
    float fogStartDistance = 0.0f;  // linear fog, in units from the camera
    float fogEndDistance = 300.0f;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    glm::vec3 lightDirection{-0.3f, -1.0f, 0.45f};  // the way the sunlight travels
    glm::vec4 lightColor{0.75f, 0.72f, 0.65f, 1.0f};
    glm::vec4 skyColor{0.55f, 0.75f, 0.95f, 1.0f};  // what is behind everything

    // The current engine's settings, made on first use.
    static RenderSettings& current();
};

}  // namespace engine
