/*
 * The flag goes up at the first call, and nothing in this class lowers it.
 */
#include "game/track/PowerUpGenerator.h"

engine::Ref<PowerUpGenerator> PowerUpGenerator::instance;

void PowerUpGenerator::GenerateRandomPower(const glm::vec3& /*pos: nothing is placed*/) {
    if (!isPowerOnScreen) isPowerOnScreen = true;
}
