#pragma once

#include <glm/glm.hpp>

#include "content/data/DataField.h"

namespace content {

// The game scene's numbers, from content/data/scene.json.
struct SceneTuning {
    int unicornRunSeconds = 0;
    int powerSeconds = 0;  // a power-up's time before its store levels
    int upperCoins = 0;               // coins of the trail up where the jetpack flies
    float gapBetweenCoins = 0.0f;
    float trackCurve = 0.0f;          // how fast the track bends down into the distance
    glm::vec3 cameraPosition{0.0f};
    float cameraPitchDegrees = 0.0f;  // looking down
    float farPlane = 0.0f;
    float fogStart = 0.0f;            // distances from the camera
    float fogEnd = 0.0f;
};

// Checks and reads content/data/scene.json; a mistake comes out as a DataError that says
// where it is and what is wrong.
SceneTuning ReadSceneTuning(const DataField& table);

}  // namespace content
