/*
 * Turns the block table into the templates the track is built from. Each entry is first read into
 * a plain layout and checked on the way. Filling a manager then takes the layouts from the shared
 * tables and wraps each in a template that adds the block's components.
 */
#include "content/track/Blocks.h"

#include <string>

#include "content/data/DataTables.h"
#include "content/track/Patches.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/GenerateCoinsInBlock.h"

namespace content {
namespace {

ItemType ReadItem(const DataField& slot) {
    return slot.OneOf<ItemType>({{"None", ItemType::None},
                                 {"Train", ItemType::Train},
                                 {"SlantTrain", ItemType::SlantTrain},
                                 {"Barigade", ItemType::Barigade},
                                 {"NewRocks", ItemType::NewRocks}});
}

std::vector<ItemType> ReadLane(const DataField& block, const char* lane) {
    std::vector<ItemType> items;
    for (const DataField& slot : block[lane].Items(1, kMaxBlockSlots)) items.push_back(ReadItem(slot));
    return items;
}

BlockLayout ReadBlock(const DataField& block) {
    BlockLayout layout;
    layout.name = block["name"].Text(1, 100);
    // The name says which block a mistake below is in.
    try {
        layout.leftLaneItem = ReadLane(block, "left");
        layout.centerLaneItem = ReadLane(block, "center");
        layout.rightLaneItem = ReadLane(block, "right");
    } catch (const DataError& e) {
        // Rethrown as the same type, so a caller still handles one kind of error.
        throw DataError("block \"" + layout.name + "\": " + e.what());
    }
    // Optional fields left out of an entry keep the defaults of BlockLayout.
    if (const auto from = block.Find("from")) layout.window.from = from->Int(0, kLatestPaceChange);
    // Read after the start, which sets its lower limit: with a start of 3, an end given here must
    // be at least 4.
    if (const auto until = block.Find("until")) layout.window.until = until->Int(layout.window.from + 1, kLatestPaceChange);
    if (const auto coins = block.Find("coins")) {
        layout.coinsInEveryFreeLane = coins->OneOf<bool>({{"center", false}, {"every free lane", true}});
    }
    // The left lane sets the length to match: lanes of 4, 4 and 3 slots fail here.
    const std::size_t slots = layout.leftLaneItem.size();
    if (layout.centerLaneItem.size() != slots || layout.rightLaneItem.size() != slots) {
        block.Fail("(block \"" + layout.name + "\") has lanes that differ in length (left " + std::to_string(slots) +
                   ", center " + std::to_string(layout.centerLaneItem.size()) + ", right " +
                   std::to_string(layout.rightLaneItem.size()) + ")");
    }
    return layout;
}

}  // namespace

BlockLayouts ReadBlockLayouts(const DataField& table) {
    BlockLayouts layouts;
    layouts.firstBlock = ReadBlock(table["firstBlock"]);
    for (const DataField& block : table["blocks"].Items(1)) layouts.blockPrefabs.push_back(ReadBlock(block));
    return layouts;
}

engine::Template BlockTemplate(const BlockLayout& layout) {
    // Captures the layout by value, so the template does not depend on the caller's object staying
    // alive.
    return {"Block " + layout.name, [layout](engine::GameObject& root) {
                auto& block = root.AddComponent<BlockScript>();
                block.leftLaneItem = layout.leftLaneItem;
                block.centerLaneItem = layout.centerLaneItem;
                block.rightLaneItem = layout.rightLaneItem;
                root.AddComponent<GenerateCoinsInBlock>().inEveryFreeLane = layout.coinsInEveryFreeLane;
            }};
}

void FillBlockManager(BlockManager& blocks) {
    const BlockLayouts& layouts = Tables().blocks;
    blocks.firstBlock = BlockTemplate(layouts.firstBlock);
    // Emptied first so that filling the same manager again replaces its blocks instead of adding
    // duplicates.
    blocks.blockPrefabs.clear();
    blocks.blockWindows.clear();
    for (const auto& layout : layouts.blockPrefabs) {
        blocks.blockPrefabs.push_back(BlockTemplate(layout));
        // Pushed in step with the template: index i in both lists must mean the same block.
        blocks.blockWindows.push_back(layout.window);
    }
}

}  // namespace content
