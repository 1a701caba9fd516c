#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "content/data/DataField.h"
#include "engine/core/Template.h"
#include "game/track/BlockManager.h"
#include "game/track/ItemType.h"

namespace content {

// The slots of one obstacle block's three lanes, slot 0 first.
struct BlockLayout {
    std::string name;
    std::vector<ItemType> leftLaneItem;
    std::vector<ItemType> centerLaneItem;
    std::vector<ItemType> rightLaneItem;
    BlockWindow window;  // the theme patches of a run it may be drawn for
    bool coinsInEveryFreeLane = false;  // coins on every free slot, not half the centre's
};

struct BlockLayouts {
    BlockLayout firstBlock;              // the gentle block of a run's first patch
    std::vector<BlockLayout> blockPrefabs;  // drawn at random, among those due, for every later patch
};

// A block holds at most this many slots: with the long starting gap its last slot still ends
// before the next patch's block.
inline constexpr std::size_t kMaxBlockSlots = 4;

// Reads the layouts of content/data/blocks.json. A mistake (a missing key, an unknown item,
// lanes of different lengths, too many slots) throws a DataError naming the block.
BlockLayouts ReadBlockLayouts(const DataField& table);

// A block template: a BlockScript with the layout's lanes and a GenerateCoinsInBlock.
engine::Template BlockTemplate(const BlockLayout& layout);

// Sets the spawner's first block and its random blocks from content/data/blocks.json.
void FillBlockManager(BlockManager& blocks);

}  // namespace content
