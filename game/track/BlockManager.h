#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"

// The theme patches of a run (counted from 0) a block may be drawn for: gentle blocks open a
// run, harder ones join as it goes on.
struct BlockWindow {
    int from = 0;
    int until = std::numeric_limits<int>::max();

    bool Covers(int patch) const { return from <= patch && patch < until; }
};

// Puts one obstacle block on each theme patch: the gentle first block, then random ones
// among those due at that point of the run, or a fixed test sequence.
class BlockManager : public engine::Behaviour {
public:
    static engine::Ref<BlockManager> instance;

    engine::Template firstBlock;
    std::vector<engine::Template> blockPrefabs;
    std::vector<BlockWindow> blockWindows;  // by block; a block without one is always due
    std::vector<engine::Template> testBlocks;  // when not empty, used in turn instead
    engine::Ref<engine::GameObject> blockContainer;  // "All Blocks", parent of every block
    int count = 0;
    bool isFirstBlock = true;

    // For the run's theme patch number `patch`.
    void GenerateBlock(const glm::vec3& pos, int patch);

protected:
    void Awake() override;

private:
    std::vector<std::size_t> due_;
};
