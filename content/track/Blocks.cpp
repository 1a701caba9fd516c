/*
 * Turns the block data file into templates for the track's spawner. Parsing runs from the whole
 * document to a block, a lane and a single item, and the first mistake at any depth ends it with
 * an exception that gains the block's label on the way up. Only fully parsed layouts become
 * templates, which put their lanes on a script when they build an object.
 */
#include "content/track/Blocks.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "content/data/DataFiles.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/GenerateCoinsInBlock.h"

namespace content {
namespace {

constexpr std::array<std::pair<std::string_view, ItemType>, 5> kItemNames{{
    {"None", ItemType::None},
    {"Train", ItemType::Train},
    {"SlantTrain", ItemType::SlantTrain},
    {"Barigade", ItemType::Barigade},
    {"NewRocks", ItemType::NewRocks},
}};

// Matches the exact, case-sensitive name. Anything that is not a string, such as a number or null,
// falls through to the same error as an unknown name.
ItemType ParseItem(const nlohmann::json& item, const char* lane) {
    if (item.is_string()) {
        const auto& text = item.get_ref<const std::string&>();
        for (const auto& [name, type] : kItemNames) {
            if (name == text) return type;
        }
    }
    throw std::runtime_error(std::string("unknown item ") + item.dump() + " in the " + lane +
                             " lane (None, Train, SlantTrain, Barigade or NewRocks)");
}

std::vector<ItemType> ParseLane(const nlohmann::json& block, const char* lane) {
    const auto& slots = block.at(lane);
    // Looping over a bare JSON string visits it once, so without this check "left": "Train" would
    // pass as a lane of one slot.
    if (!slots.is_array()) throw std::runtime_error(std::string("the ") + lane + " lane is not a list of items");
    std::vector<ItemType> items;
    for (const auto& slot : slots) items.push_back(ParseItem(slot, lane));
    return items;
}

BlockLayout ParseBlock(const nlohmann::json& block) {
    BlockLayout layout;
    layout.name = block.at("name").get<std::string>();
    layout.leftLaneItem = ParseLane(block, "left");
    layout.centerLaneItem = ParseLane(block, "center");
    layout.rightLaneItem = ParseLane(block, "right");
    const std::size_t slots = layout.leftLaneItem.size();
    // Comparing both other lanes with the left one lets the range check below test a single count
    // for all three.
    if (layout.centerLaneItem.size() != slots || layout.rightLaneItem.size() != slots) {
        throw std::runtime_error("its lanes differ in length (left " + std::to_string(slots) + ", center " +
                                 std::to_string(layout.centerLaneItem.size()) + ", right " +
                                 std::to_string(layout.rightLaneItem.size()) + ")");
    }
    if (slots == 0 || slots > kMaxBlockSlots) {
        throw std::runtime_error("it has " + std::to_string(slots) + " slots per lane; 1 to " +
                                 std::to_string(kMaxBlockSlots) + " fit between two patches");
    }
    return layout;
}

// Names the block in any mistake found inside it: by its name when it has one.
BlockLayout ParseNamedBlock(const nlohmann::json& block, const std::string& where) {
    // JSON library errors, such as a missing key, also derive from std::exception, so they get the
    // label too. A bad third block named "Gap" reports as: block "Gap" (blocks[2]): followed by
    // the cause.
    try {
        return ParseBlock(block);
    } catch (const std::exception& e) {
        std::string label = where;
        // The key must be known to exist before the lookup, because operator[] on a const JSON
        // object does not allow a missing key.
        if (block.is_object() && block.contains("name") && block["name"].is_string()) {
            label = "block \"" + block["name"].get<std::string>() + "\" (" + where + ")";
        }
        throw std::runtime_error(label + ": " + e.what());
    }
}

}  // namespace

BlockLayouts ParseBlockLayouts(const nlohmann::json& data) {
    BlockLayouts layouts;
    layouts.firstBlock = ParseNamedBlock(data.at("firstBlock"), "firstBlock");
    const auto& blocks = data.at("blocks");
    if (!blocks.is_array() || blocks.empty()) throw std::runtime_error("\"blocks\" must be a list of at least one block");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        layouts.blockPrefabs.push_back(ParseNamedBlock(blocks[i], "blocks[" + std::to_string(i) + "]"));
    }
    return layouts;
}

BlockLayouts LoadBlockLayouts() {
    BlockLayouts layouts;
    // The result is filled through a reference to the local, so the callback has to run before
    // ReadData returns.
    ReadData("blocks.json", [&layouts](const nlohmann::json& data) { layouts = ParseBlockLayouts(data); });
    return layouts;
}

engine::Template BlockTemplate(const BlockLayout& layout) {
    // The layout is captured by value because the template outlives its source: FillBlockManager
    // passes in layouts that are destroyed when it returns.
    return {"Block " + layout.name, [layout](engine::GameObject& root) {
                auto& block = root.AddComponent<BlockScript>();
                block.leftLaneItem = layout.leftLaneItem;
                block.centerLaneItem = layout.centerLaneItem;
                block.rightLaneItem = layout.rightLaneItem;
                root.AddComponent<GenerateCoinsInBlock>();
            }};
}

void FillBlockManager(BlockManager& blocks) {
    // Loading comes first, so an exception from it leaves the manager's current blocks untouched.
    // Clearing the list below makes a repeated call replace the blocks instead of adding to them.
    const BlockLayouts layouts = LoadBlockLayouts();
    blocks.firstBlock = BlockTemplate(layouts.firstBlock);
    blocks.blockPrefabs.clear();
    for (const auto& layout : layouts.blockPrefabs) blocks.blockPrefabs.push_back(BlockTemplate(layout));
}

}  // namespace content
