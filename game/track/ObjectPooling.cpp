/*
 * Makes copies of hurdles, coin sets and jetpack coins as children of the factory. Source picks
 * the list from the active theme, and GetObject draws from it.
 */
#include "game/track/ObjectPooling.h"

#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/track/PlatformManager.h"

const std::vector<engine::Template>* ObjectPooling::Source() const {
    // Checked before the hurdle flag, so coin sets are still made on patches without hurdles.
    if (decider) return &coins;
    if (!PlatformManager::notGenerateHurdles) return nullptr;
    switch (PlatformManager::whichHurdleGenerate) {
        case 0: return &Fernhollow;
        case 1: return &Saltmarrow;
        case 2: return &Cindervale;
        case 3: return &WrenmoorHurdles;
        default: return nullptr;
    }
}

engine::Ref<engine::GameObject> ObjectPooling::GetObject() {
    if (engine::PlayerPrefs::GetInt("Tutorial") != 1) return theTemp;
    const auto* source = Source();
    // The caller then gets the previous copy, or null if none was ever made, and must allow for
    // both.
    if (!source || source->empty()) return theTemp;
    const int r = engine::Random::Range(0, static_cast<int>(source->size()) - 1);
    theTemp = engine::Instantiate((*source)[static_cast<std::size_t>(r)], glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                  &transform());
    return theTemp;
}

engine::Ref<engine::GameObject> ObjectPooling::UpperCoinsGeneratorFunction() {
    // The first coin is turned to -45 degrees, the second to -90; the ninth faces like the first.
    a -= 45;
    const glm::quat turn = glm::angleAxis(glm::radians(static_cast<float>(a)), glm::vec3(0.0f, 1.0f, 0.0f));
    return engine::Instantiate(Uppercoins, glm::vec3(0.0f), turn, &transform());
}
