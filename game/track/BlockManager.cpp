/*
 * Chooses an obstacle block for a theme patch and places a copy under a shared container.
 * PlatformManager passes the patch's position and its number in the run. Test blocks take
 * precedence over the first block, which in turn precedes the random draw.
 */
#include "game/track/BlockManager.h"

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

engine::Ref<BlockManager> BlockManager::instance;

void BlockManager::Awake() {
    instance = this;
    blockContainer = gameObject().engine().CreateObject("All Blocks");
}

void BlockManager::GenerateBlock(const glm::vec3& pos, int patch) {
    const engine::Template* block = nullptr;
    if (!testBlocks.empty()) {
        block = &testBlocks.at(static_cast<std::size_t>(count));
        // Wraps around at the end: with three test blocks, count goes 0, 1, 2, 0.
        count = (count + 1) % static_cast<int>(testBlocks.size());
    } else if (isFirstBlock) {
        block = &firstBlock;
        isFirstBlock = false;
    } else if (!blockPrefabs.empty()) {
        due_.clear();
        for (std::size_t i = 0; i < blockPrefabs.size(); ++i) {
            // Windows exclude their upper end: from 2 until 5 covers patches 2, 3 and 4.
            if (i >= blockWindows.size() || blockWindows[i].Covers(patch)) due_.push_back(i);
        }
        // Windows that leave a patch with no block at all fall back on every block.
        if (due_.empty()) {
            for (std::size_t i = 0; i < blockPrefabs.size(); ++i) due_.push_back(i);
        }
        const int r = engine::Random::Range(0, static_cast<int>(due_.size()) - 1);
        block = &blockPrefabs[due_[static_cast<std::size_t>(r)]];
    }
    // Still null when there are no block templates, so the patch goes without a block.
    if (!block) return;
    engine::Transform* container = blockContainer ? &blockContainer->transform() : nullptr;
    engine::Instantiate(*block, pos, glm::quat(1, 0, 0, 0), container);
}
