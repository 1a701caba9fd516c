#include "content/track/Blocks.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "tests/game/support/GameFixture.h"

namespace {

using Lanes = std::array<std::vector<ItemType>, 3>;  // left, center, right

Lanes LanesOf(const content::BlockLayout& layout) {
    return {layout.leftLaneItem, layout.centerLaneItem, layout.rightLaneItem};
}

// The two ways a block swaps its lanes when it starts: left with center, left with right.
std::array<Lanes, 2> Swapped(const Lanes& lanes) {
    return {Lanes{lanes[1], lanes[0], lanes[2]}, Lanes{lanes[2], lanes[1], lanes[0]}};
}

bool IsCar(ItemType item) { return item == ItemType::Train; }
bool IsOpen(ItemType item) { return item == ItemType::None || item == ItemType::NewRocks || item == ItemType::Barigade; }

// Whether a runner gets through, row by row (rows are 25 apart and a car fills 22 of them).
// It meets each lane's item at the start of a row and can change lanes only alongside the
// row's items. Open slots (nothing, or a barricade to jump or roll under) are run through
// and crossed on the ground; a slanted train is run up and ends on its top; a train is run
// along only on its roof, reached from a slanted train or a car in the same lane. From a
// roof the runner crosses onto neighbouring roofs or drops to the ground. It comes to the
// block on the ground in any lane, and three cars side by side are never allowed.
bool Passable(const Lanes& lanes) {
    std::set<std::pair<int, bool>> states{{0, false}, {1, false}, {2, false}};  // lane, on a roof
    for (std::size_t row = 0; row < lanes[0].size(); ++row) {
        const std::array<ItemType, 3> items{lanes[0][row], lanes[1][row], lanes[2][row]};
        if (IsCar(items[0]) && IsCar(items[1]) && IsCar(items[2])) return false;
        std::set<std::pair<int, bool>> next;
        for (const auto& [lane, onRoof] : states) {
            if (IsCar(items[lane]) && !onRoof) continue;
            next.insert({lane, !IsOpen(items[lane])});
            for (int to : {0, 1, 2}) {
                if (to == lane) continue;
                const int step = to > lane ? 1 : -1;
                bool high = IsCar(items[lane]);
                bool through = true;
                for (int crossed = lane + step; through && crossed != to + step; crossed += step) {
                    high = high && IsCar(items[crossed]);
                    through = high || IsOpen(items[crossed]);
                }
                if (through) next.insert({to, high});
            }
        }
        states = std::move(next);
        if (states.empty()) return false;
    }
    return true;
}

std::vector<ItemType> Lane(const std::string& pattern) {
    std::vector<ItemType> items;
    for (char c : pattern) {
        items.push_back(c == 'T' ? ItemType::Train : c == 'S' ? ItemType::SlantTrain : c == 'B' ? ItemType::Barigade : ItemType::None);
    }
    return items;
}

TEST(BlocksTest, PassabilityModelRejectsBlocksWithoutAWayThrough) {
    const struct {
        const char* left;
        const char* center;
        const char* right;
        bool passable;
    } cases[] = {
        {"TTNN", "NNNN", "TTNN", true},
        {"BBNN", "BBNN", "BBNN", true},   // barricades side by side are jumped or rolled
        {"STT", "TTN", "TNT", true},      // only the ramp leads through, along the roofs
        {"NTT", "TTN", "TNT", false},     // the same without the ramp
        {"T", "T", "T", false},           // three cars side by side
        {"TTNN", "NTTN", "NNTT", false},  // each way out is walled off by the car beside it
        {"TNTN", "NTNT", "TNTN", false},
        {"NT", "TN", "NT", false},        // a car ahead, cars beside: boxed in
        {"STT", "TTN", "TTT", false},     // a ramp, but the last row is three cars
        {"STNN", "NNNN", "TTTT", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.center + " " + c.right);
        EXPECT_EQ(Passable({Lane(c.left), Lane(c.center), Lane(c.right)}), c.passable);
    }
}

TEST(BlocksTest, EveryBlockHasAWayThroughUnderBothLaneSwaps) {
    const auto& layouts = content::Tables().blocks;
    std::vector<content::BlockLayout> all{layouts.firstBlock};
    all.insert(all.end(), layouts.blockPrefabs.begin(), layouts.blockPrefabs.end());
    for (const auto& layout : all) {
        for (const Lanes& lanes : Swapped(LanesOf(layout))) EXPECT_TRUE(Passable(lanes)) << layout.name;
    }
}

int HurdlesIn(const content::BlockLayout& layout) {
    int count = 0;
    for (const auto& lane : LanesOf(layout)) {
        for (ItemType item : lane) count += item == ItemType::Train || item == ItemType::SlantTrain || item == ItemType::Barigade;
    }
    return count;
}

TEST(BlocksTest, DataGivesAGentleStartAndManyDifferentBlocks) {
    const auto& layouts = content::Tables().blocks;
    EXPECT_GE(layouts.blockPrefabs.size(), 12u);
    // Told apart after the swaps too: two blocks that swap into each other are one block.
    std::set<Lanes> seen;
    for (const auto& layout : layouts.blockPrefabs) {
        SCOPED_TRACE(layout.name);
        if (layout.window.from > 0) {
            EXPECT_LT(HurdlesIn(layouts.firstBlock), HurdlesIn(layout)) << "a block that joins later is harder than the first";
        }
        const Lanes lanes = LanesOf(layout);
        EXPECT_TRUE(seen.insert(lanes).second) << "the same as another block";
        for (const Lanes& swapped : Swapped(lanes)) seen.insert(swapped);
    }
}

std::string ParseError(const nlohmann::json& data) {
    try {
        content::ReadBlockLayouts(content::DataField(data));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(BlocksTest, BadBlockDataNamesTheBlockAndTheMistake) {
    const nlohmann::json good = {{"name", "Fine"}, {"left", {"None"}}, {"center", {"Train"}}, {"right", {"None"}}};
    auto block = [](const char* name, nlohmann::json left, nlohmann::json center, nlohmann::json right) {
        return nlohmann::json{{"name", name}, {"left", left}, {"center", center}, {"right", right}};
    };
    const struct {
        const char* mistake;
        nlohmann::json data;
        std::vector<std::string> mentions;
    } cases[] = {
        {"an unknown item", {{"firstBlock", good}, {"blocks", {good, block("Typo", {"None"}, {"Trian"}, {"None"})}}},
         {"block \"Typo\"", "\"Trian\"", "center"}},
        {"an item that is not a name", {{"firstBlock", good}, {"blocks", {block("Number", {1}, {"None"}, {"None"})}}},
         {"block \"Number\"", "left"}},
        {"a lane longer than the others",
         {{"firstBlock", good}, {"blocks", {block("Uneven", {"None", "None"}, {"Train"}, {"None"})}}},
         {"block \"Uneven\"", "differ in length", "left 2", "center 1"}},
        {"too many slots",
         {{"firstBlock", good},
          {"blocks", {block("TooLong", nlohmann::json(5, "None"), nlohmann::json(5, "None"), nlohmann::json(5, "None"))}}},
         {"block \"TooLong\"", "blocks[0].left must list 1 to 4, not 5"}},
        {"no slots", {{"firstBlock", good}, {"blocks", {block("Empty", nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array())}}},
         {"block \"Empty\"", "blocks[0].left must list 1 to 4, not 0"}},
        {"a missing lane", {{"firstBlock", good}, {"blocks", {{{"name", "OneSided"}, {"left", {"None"}}, {"center", {"None"}}}}}},
         {"block \"OneSided\"", "right"}},
        {"a bad first block", {{"firstBlock", block("Opening", {"None"}, {"Rock"}, {"None"})}, {"blocks", {good}}},
         {"block \"Opening\": firstBlock.center[0]", "\"Rock\""}},
        {"a block without a name", {{"firstBlock", good}, {"blocks", {good, {{"left", {"None"}}}}}}, {"blocks[1]", "name"}},
        {"no blocks", {{"firstBlock", good}, {"blocks", nlohmann::json::array()}}, {"blocks must not be empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        const std::string error = ParseError(c.data);
        ASSERT_FALSE(error.empty()) << "accepted";
        for (const auto& words : c.mentions) EXPECT_NE(error.find(words), std::string::npos) << error;
    }
    EXPECT_EQ(ParseError({{"firstBlock", good}, {"blocks", {good}}}), "");
}

class BlockTemplatesTest : public EngineFixture {};

TEST_F(BlockTemplatesTest, BlockTemplatesCarryTheirLanesAndCoinsAndFillTheSpawner) {
    const auto& layouts = content::Tables().blocks;
    for (const auto& layout : layouts.blockPrefabs) {
        SCOPED_TRACE(layout.name);
        engine::GameObject& block = engine.Instantiate(content::BlockTemplate(layout));
        const auto script = block.GetComponent<BlockScript>();
        ASSERT_TRUE(script);
        EXPECT_EQ(script->leftLaneItem, layout.leftLaneItem);
        EXPECT_EQ(script->centerLaneItem, layout.centerLaneItem);
        EXPECT_EQ(script->rightLaneItem, layout.rightLaneItem);
        EXPECT_TRUE(block.GetComponent<GenerateCoinsInBlock>());
    }

    auto& spawner = engine.CreateObject("BlockManager").AddComponent<BlockManager>();
    content::FillBlockManager(spawner);
    EXPECT_EQ(spawner.firstBlock.name, content::BlockTemplate(layouts.firstBlock).name);
    ASSERT_EQ(spawner.blockPrefabs.size(), layouts.blockPrefabs.size());
    for (std::size_t i = 0; i < spawner.blockPrefabs.size(); ++i) {
        EXPECT_EQ(spawner.blockPrefabs[i].name, content::BlockTemplate(layouts.blockPrefabs[i]).name);
    }
}

}  // namespace
