#include "game/track/BlockManager.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

engine::Ref<BlockManager> BlockManager::instance;

void BlockManager::Awake() {
    instance = this;
    blockContainer = gameObject().engine().CreateObject("All Blocks");
}

void BlockManager::GenerateBlock(const glm::vec3& pos) {
    const engine::Template* block = nullptr;
    if (!testBlocks.empty()) {
        block = &testBlocks.at(static_cast<std::size_t>(count));
        count = (count + 1) % static_cast<int>(testBlocks.size());
    } else if (isFirstBlock) {
        block = &firstBlock;
        isFirstBlock = false;
    } else if (!blockPrefabs.empty()) {
        const int r = engine::Random::Range(0, static_cast<int>(blockPrefabs.size()) - 1);
        block = &blockPrefabs[static_cast<std::size_t>(r)];
    }
    if (!block) return;
    engine::Transform* container = blockContainer ? &blockContainer->transform() : nullptr;
    engine::Instantiate(*block, pos, glm::quat(1, 0, 0, 0), container);
}
