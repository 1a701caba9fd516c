#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// One recorded sample of the runner's placement.
struct PointInTime {
    glm::vec3 position;
    glm::quat rotation;

    PointInTime(const glm::vec3& p, const glm::quat& r) : position(p), rotation(r) {}
};
