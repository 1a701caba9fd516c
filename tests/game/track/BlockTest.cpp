/*
 * Checks how blocks are laid along the track and what a block builds once it starts. The spawner
 * tests call GenerateBlock themselves and read the result from the children of the block
 * container. The block tests go through Build, which instantiates a template, runs one frame and
 * takes whatever the factories gained as that block's hurdles. Static switches of PlatformManager
 * steer the outcome, so a test sets them before it builds; hurdles are made while
 * notGenerateHurdles is true. Draws are random but seeded, which keeps the counts repeatable.
 */
#include "engine/core/Engine.h"
#include "game/track/BlockManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "game/track/BlockScript.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::TrackFixture;
// Short slot kinds let a lane read as a row: {T, T, N, T} is train, train, empty slot, train.
constexpr auto N = ItemType::None;
constexpr auto T = ItemType::Train;
constexpr auto S = ItemType::SlantTrain;
constexpr auto B = ItemType::Barigade;
constexpr auto R = ItemType::NewRocks;

using BlockSpawnerTest = TrackFixture;

// With test blocks set, the sequence starts at "test 0" and firstBlock is not laid at all. Two
// full rounds are checked by position, the remaining blocks just by the set of their names.
TEST_F(BlockSpawnerTest, FirstBlockThenRandomOnesOrTheTestSequenceInTurn) {
    const struct {
        bool withTestBlocks;
        std::vector<std::string> firstNames;  // the start of the sequence
        std::set<std::string> laterNames;     // every block after it
    } cases[] = {
        {false, {"first"}, {"random 0", "random 1", "random 2"}},
        {true, {"test 0", "test 1", "test 2", "test 0", "test 1", "test 2"}, {"test 0", "test 1", "test 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withTestBlocks);
        // Each case adds another spawner to the same engine, so the instance check below also
        // shows that the newest one takes over.
        auto& spawner = engine.CreateObject("Spawner").AddComponent<BlockManager>();
        spawner.firstBlock = Named("first");
        for (int i = 0; i < 3; ++i) spawner.blockPrefabs.push_back(Named("random " + std::to_string(i)));
        if (c.withTestBlocks) {
            for (int i = 0; i < 3; ++i) spawner.testBlocks.push_back(Named("test " + std::to_string(i)));
        }
        EXPECT_EQ(BlockManager::instance, &spawner);
        auto& container = spawner.blockContainer->transform();
        EXPECT_EQ(spawner.blockContainer->name(), "All Blocks");
        // Moved off the origin so that the position check can tell world from local placing: block
        // 2 must stand at (0, 0, 200), not at (3, 0, 207).
        container.SetPosition({3, 0, 7});

        constexpr int kBlocks = 30;
        for (int i = 0; i < kBlocks; ++i) spawner.GenerateBlock({0, 0, 100.0f * static_cast<float>(i)}, i);
        ASSERT_EQ(container.childCount(), kBlocks);
        std::set<std::string> later;
        for (int i = 0; i < kBlocks; ++i) {
            const auto& block = container.GetChild(i);
            EXPECT_EQ(block.position(), glm::vec3(0, 0, 100.0f * static_cast<float>(i)));
            if (static_cast<std::size_t>(i) < c.firstNames.size()) {
                EXPECT_EQ(block.name(), c.firstNames[static_cast<std::size_t>(i)]);
            } else {
                later.insert(block.name());
            }
        }
        // Equality asks that each random block turns up at least once in 29 draws. With even
        // draws, one of the three would be missing about twice in 100,000 runs.
        EXPECT_EQ(later, c.laterNames);
    }
}

// A window gives the patch a block joins at and, optionally, the patch it leaves after: {1, 4} is
// due at 1 and 3 but gone by 50, while {3} is still due at 50. A block without an entry is due
// throughout. The cases do not probe the closing patch itself.
TEST_F(BlockSpawnerTest, LaterBlocksJoinAsTheRunGoesOnAndGentleOnesLeave) {
    auto& spawner = engine.CreateObject("Spawner").AddComponent<BlockManager>();
    // Otherwise the first call would lay firstBlock, which this spawner has not been given.
    spawner.isFirstBlock = false;
    spawner.blockPrefabs = {Named("gentle"), Named("steady"), Named("hard"), Named("always")};
    spawner.blockWindows = {{0, 2}, {1, 4}, {3}};  // the fourth has no window
    const struct {
        int patch;
        std::set<std::string> due;
    } cases[] = {{0, {"gentle", "always"}}, {1, {"gentle", "steady", "always"}}, {3, {"steady", "hard", "always"}},
                 {50, {"hard", "always"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        std::set<std::string> drawn;
        // Sixty draws from at most three due blocks make it very unlikely that one is missed by
        // chance.
        for (int i = 0; i < 60; ++i) {
            spawner.GenerateBlock({0, 0, 0}, c.patch);
            const auto& laid = spawner.blockContainer->transform();
            // Blocks are appended to the container, so its last child is the one just laid.
            drawn.insert(laid.GetChild(laid.childCount() - 1).name());
        }
        EXPECT_EQ(drawn, c.due);
    }
    // The block without a window would still be due at patch 5, so it goes first; the three left
    // have all closed by then.
    spawner.blockPrefabs.pop_back();
    spawner.blockWindows = {{0, 1}, {0, 1}, {0, 1}};
    spawner.GenerateBlock({0, 0, 0}, 5);
    // Four cases of 60 blocks and this one: 4 * 60 + 1 = 241.
    EXPECT_EQ(spawner.blockContainer->transform().childCount(), 241) << "no block due still lays one of them";
}

class BlockScriptTest : public TrackFixture {
protected:
    // Position is relative to the block, and the lane is an index into kLanes, 0 being the left
    // one.
    struct Hurdle {
        std::string factory;
        glm::vec3 at;
        int lane;
    };

    // Builds a block at `at` and lets it set itself up; returns the hurdles it made.
    std::vector<Hurdle> Build(const engine::Template& block, const glm::vec3& at = {1, 2, 500}) {
        // Factories keep the copies of earlier builds, so the counts from before this block mark
        // where its own copies begin.
        std::vector<std::size_t> before;
        for (const auto& pool : Factories()) before.push_back(Made(pool).size());
        built = engine.Instantiate(block, at).GetComponent<BlockScript>();
        // The hurdles are requested when the block starts, which takes a frame.
        RunFrames(1);
        std::vector<Hurdle> made;
        const auto factories = Factories();
        for (std::size_t f = 0; f < factories.size(); ++f) {
            const auto copies = Made(factories[f]);
            for (std::size_t i = before[f]; i < copies.size(); ++i) {
                EXPECT_TRUE(copies[i]->activeSelf());
                const glm::vec3 p = copies[i]->transform().position();
                // An exact float search works because the lanes and the block positions used here
                // are whole numbers: -5 - 1 gives exactly -6.
                const auto lane = std::find(kLanes.begin(), kLanes.end(), p.x - at.x);
                EXPECT_NE(lane, kLanes.end());
                EXPECT_EQ(p.y, at.y);
                made.push_back({factories[f]->gameObject().name(), p - at, static_cast<int>(lane - kLanes.begin())});
            }
        }
        // Sorted along the track alone. Hurdles of one row tie and come in no fixed order, so
        // index into the result only where the distances differ.
        std::sort(made.begin(), made.end(), [](const Hurdle& a, const Hurdle& b) { return a.at.z < b.at.z; });
        return made;
    }

    // Build calls this twice and matches the counts to the pools by index, so the order must stay
    // the same between calls.
    std::array<engine::Ref<ObjectPooling>, 5> Factories() const {
        return {pools->redTrainPool, pools->greenTrainPool, pools->slantTrainPool, pools->smallBarigadePool,
                pools->largeBarigadePool};
    }

    // Slanted trains are left out: they do not share the red or green colour draw.
    static bool IsTrain(const Hurdle& h) { return h.factory == "redTrainPool" || h.factory == "greenTrainPool"; }

    // Turns false once the block is destroyed, which the last block test relies on.
    engine::Ref<BlockScript> built;
};

// The left lane always trades places with the centre or the right one, so its trains end up in
// lane 1 or 2. Thirty seeds are enough to see both lanes and a colour change after the empty slot.
TEST_F(BlockScriptTest, SwapsLeftWithOneOtherLaneAndKeepsATrainOneColourUntilAGap) {
    const auto block = Block("block", {T, T, N, T}, {S}, {B});
    std::set<int> trainLanes;
    bool thirdCarRedrawn = false;
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        engine.random().Seed(static_cast<std::uint64_t>(seed));
        // A train switches the long gap off two seconds after its block starts, so each seed sets
        // it again to keep the first car at 100.
        PlatformManager::initialTrainGapChanger = true;
        const auto made = Build(block);
        std::vector<Hurdle> cars;
        std::copy_if(made.begin(), made.end(), std::back_inserter(cars), IsTrain);
        ASSERT_EQ(cars.size(), 3u);
        ASSERT_EQ(made.size(), 5u);
        const int lane = cars[0].lane;
        trainLanes.insert(lane);
        for (const auto& car : cars) EXPECT_EQ(car.lane, lane);
        EXPECT_EQ(cars[0].at.z, 100.0f);
        EXPECT_EQ(cars[1].at.z, 125.0f);
        // Slot 3 behind the gap of 100: 100 + 3 * 25. The empty slot 2 leaves 150 free.
        EXPECT_EQ(cars[2].at.z, 175.0f);
        EXPECT_EQ(cars[0].factory, cars[1].factory);
        // Gathered over the seeds, since a new draw may well give the same colour again.
        thirdCarRedrawn |= cars[2].factory != cars[0].factory;

        // One exchange: the slanted train and barricade stay or take the left lane.
        for (const auto& h : made) {
            if (IsTrain(h)) continue;
            EXPECT_EQ(h.lane, h.factory == "slantTrainPool" ? (lane == 1 ? 0 : 1) : (lane == 1 ? 2 : 0));
        }
    }
    EXPECT_EQ(trainLanes, (std::set<int>{1, 2}));
    EXPECT_TRUE(thirdCarRedrawn);
}

// Slots before the lane's first train ignore the gap, and from that train on it is added. For {B,
// T, B} and a gap of 100 the distances are 0, 125 and 150; for a gap of 10 they are 0, 35 and 60.
TEST_F(BlockScriptTest, SlotsStartAtTheBlockUntilTheFirstTrainThenAfterItsGap) {
    const struct {
        bool longGapStillOn;
        float gap;
    } cases[] = {{true, 100.0f}, {false, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longGapStillOn);
        PlatformManager::initialTrainGapChanger = c.longGapStillOn;
        const auto made = Build(Block("block", {B, T, B}, {}, {}));
        ASSERT_EQ(made.size(), 3u);
        EXPECT_EQ(made[0].at.z, 0.0f);
        EXPECT_EQ(made[1].at.z, c.gap + 25.0f);
        EXPECT_EQ(made[2].at.z, c.gap + 50.0f);
        EXPECT_FALSE(IsTrain(made[0]));
        EXPECT_TRUE(IsTrain(made[1]));
        EXPECT_EQ(built->initialTrainGap, c.gap);
    }
}

TEST_F(BlockScriptTest, TheBarricadesOfARowAreAllOfOneKind) {
    constexpr int kRows = 40;
    const std::vector<ItemType> lane(kRows, B);
    const auto made = Build(Block("block", lane, lane, lane));
    ASSERT_EQ(made.size(), 3u * kRows);
    std::map<float, std::set<std::string>> kindsByRow;
    // The exact distance serves as the row key, which works because the three lanes give equal
    // values for the same slot.
    for (const auto& h : made) kindsByRow[h.at.z].insert(h.factory);
    std::set<std::string> kinds;
    for (const auto& [z, rowKinds] : kindsByRow) {
        EXPECT_EQ(rowKinds.size(), 1u) << "a row at " << z << " asks a jump in one lane and a roll in another";
        kinds.insert(rowKinds.begin(), rowKinds.end());
    }
    EXPECT_EQ(kinds.size(), 2u) << "rows still differ";
}

TEST_F(BlockScriptTest, EachSlotKindDrawsFromItsFactory) {
    const struct {
        ItemType kind;
        std::set<std::string> factories;
    } cases[] = {
        {S, {"slantTrainPool"}}, {B, {"smallBarigadePool", "largeBarigadePool"}}, {N, {}}, {R, {}},
    };
    constexpr int kSlots = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::vector<ItemType> lane(kSlots, c.kind);
        const auto made = Build(Block("block", lane, lane, lane));
        std::map<std::string, int> byFactory;
        for (const auto& h : made) ++byFactory[h.factory];
        EXPECT_EQ(made.size(), c.factories.empty() ? 0u : 3u * kSlots);
        for (const auto& [factory, count] : byFactory) {
            EXPECT_TRUE(c.factories.count(factory)) << factory;
            if (c.factories.size() == 2) {  // an even draw between small and large
                // The barricades of a row share one draw, so these 300 rest on 100 draws and the
                // counts move in threes. The limits of 120 and 180 admit 41 to 59 rows of a kind.
                EXPECT_GT(count, 3 * kSlots * 0.4);
                EXPECT_LT(count, 3 * kSlots * 0.6);
            }
        }
        EXPECT_EQ(byFactory.size(), c.factories.size());
    }
}

// Setting the gap and timing its end belong to the train slot, not to the hurdle made there. Each
// lane holds a train, so the lane swap cannot affect this.
TEST_F(BlockScriptTest, WithoutHurdlesATrainStillSetsTheGapAndEndsTheLongGapTwoSecondsLater) {
    PlatformManager::notGenerateHurdles = false;
    const auto made = Build(Block("block", {T, B}, {S, T}, {B, T}));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(built->initialTrainGap, 100.0f);
    RunSeconds(1.9);
    EXPECT_TRUE(PlatformManager::initialTrainGapChanger);
    RunSeconds(0.2);
    EXPECT_FALSE(PlatformManager::initialTrainGapChanger);

    PlatformManager::notGenerateHurdles = true;
    const auto later = Build(Block("block", {T}, {}, {}));
    ASSERT_EQ(later.size(), 1u);
    // The long gap is over, so the train in slot 0 stands at the short gap of 10.
    EXPECT_EQ(later[0].at.z, 10.0f);
}

// Its hurdles and coins live on their own, so a passed block would only pile up over a run.
TEST_F(BlockScriptTest, GoesOnceTheCameraPassedItsLastSlot) {
    Build(Block("block", {T, B, N}, {N, T, B}, {B, N, T}), {0, 0, 500});
    // The distance of slot index 2, the third and last: with a gap of 100 and trains 25 long it is
    // 500 + 100 + 50 = 650. The camera then stops at 649, where the block stays, and at 676, where
    // it is gone.
    const float lastSlot = 500.0f + built->initialTrainGap + 2.0f * built->trainLength;
    const struct {
        float cameraZ;
        bool stays;
    } steps[] = {{0.0f, true}, {lastSlot - 1.0f, true}, {lastSlot + built->trainLength + 1.0f, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cameraZ);
        camera->transform().SetPosition({0, 5, step.cameraZ});
        // Long enough for a block that looks at the camera only now and then to notice it.
        RunSeconds(5.0);
        EXPECT_EQ(static_cast<bool>(built), step.stays);
    }
}

class BlockCoinsTest : public TrackFixture {};

// Trains and slanted trains never carry a set, nor does a slot get two.
TEST_F(BlockCoinsTest, CoinSetsLieOverAboutHalfTheFreeAndBarricadeSlotsOfTheCenterLane) {
    // The same lanes everywhere, so the lane swap changes nothing; slots cycle
    // train, barricade, free, slanted train.
    constexpr int kSlots = 1000;
    std::vector<ItemType> lane;
    for (int i = 0; i < kSlots; ++i) lane.push_back(std::array{T, B, N, S}[i % 4]);
    PlatformManager::notGenerateHurdles = false;  // coin sets come all the same
    const glm::vec3 at = {1, 2, 500};
    engine.Instantiate(Block("coins block", lane, lane, lane, true), at);
    RunFrames(1);

    const auto coins = Made(pools->coinPool);
    std::set<int> slots;
    for (const auto* set : coins) {
        const glm::vec3 p = set->transform().position();
        EXPECT_EQ(p.x, kLanes[1]);
        EXPECT_EQ(p.y, 3.0f);
        // Undoes the placing: block start, the long gap of 100 and 3 further in, then slots of 25.
        // A set at 628 gives (628 - 603) / 25 = slot 1, a barricade.
        const float slot = (p.z - at.z - 100.0f - 3.0f) / 25.0f;
        ASSERT_EQ(slot, std::round(slot)) << p.z;
        const int i = static_cast<int>(slot);
        EXPECT_TRUE(i % 4 == 1 || i % 4 == 2) << i;
        EXPECT_TRUE(slots.insert(i).second) << i;
        EXPECT_TRUE(set->activeSelf());
    }
    // 500 eligible slots at one half: 250 give or take 35 (a third or two thirds would miss).
    EXPECT_GT(coins.size(), 215u);
    // The margin of 35 is about three standard deviations of 500 even draws, each being sqrt(125),
    // or 11.2.
    EXPECT_LT(coins.size(), 285u);
}

}  // namespace
