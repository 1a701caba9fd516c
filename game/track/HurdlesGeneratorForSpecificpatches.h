#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// Fills the fixed spots of a patch with random hurdles and its coin spots with their sets.
class HurdlesGeneratorForSpecificpatches : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<engine::Transform>> coinsSpawnPoint;
    std::vector<engine::Template> hurdles;
    std::vector<engine::Template> coinsSet;  // one per coin spot, by index

protected:
    void Start() override;
};
