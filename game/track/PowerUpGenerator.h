#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

// The power-up pickup templates that drops are made from.
class PowerUpGenerator : public engine::Behaviour {
public:
    static engine::Ref<PowerUpGenerator> instance;

    std::vector<engine::Template> powerUps;
    bool isPowerOnScreen = false;

    // Only marks a power-up as on screen; nothing is placed.
    void GenerateRandomPower(const glm::vec3& pos);

protected:
    void Awake() override { instance = this; }
};
