#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"

// Puts one obstacle block on each theme patch: the gentle first block, then random ones,
// or a fixed test sequence.
class BlockManager : public engine::Behaviour {
public:
    static engine::Ref<BlockManager> instance;

    engine::Template firstBlock;
    std::vector<engine::Template> blockPrefabs;
    std::vector<engine::Template> testBlocks;  // when not empty, used in turn instead
    engine::Ref<engine::GameObject> blockContainer;  // "All Blocks", parent of every block
    int count = 0;
    bool isFirstBlock = true;

    void GenerateBlock(const glm::vec3& pos);

protected:
    void Awake() override;
};
