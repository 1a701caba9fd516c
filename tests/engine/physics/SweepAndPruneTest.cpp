/*
 * Plays 8000 random operations on a SweepAndPrune and on plain maps of the same spans, and checks
 * that both agree. The maps are the model: each change goes to the structure first, because
 * MoveStill and RemoveStill are given the span's old ends out of the map, and then to the map.
 * Candidates are compared right after their sweeper has swept, against a test of each still span
 * in the map.
 */
#include "engine/physics/SweepAndPrune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using engine::SweepAndPrune;

struct Span {
    float low;
    float high;
    float left = 0.0f;  // the reach across, carried for the caller; stills only
};

// Still spans are inserted, nudged, thrown far and removed while sweepers creep and jump.
// Ends fall on a coarse grid so many are equal. After every sweep the candidates must be
// exactly the overlapping spans, carrying their latest reach across, and those that stayed
// must keep their pair state.
TEST(SweepAndPrune, CandidatesAreExactlyTheStillSpansOverlappingTheSweeper) {
    // The fixed seed repeats the same operations on each run with the same standard library, so
    // the op number in a failure can be stepped to again.
    std::mt19937 random(11);
    const auto grid = [&random](float low, float high) {
        // Doubling, rounding and halving lands on multiples of a half: 1.3 becomes 2.6, then 3,
        // then 1.5. Such values are exact in a float, so ends can be compared for equality.
        return std::round(std::uniform_real_distribution<float>(low, high)(random) * 2.0f) / 2.0f;
    };
    const auto spanAt = [&](float low) {
        // The short spans may have length 0, so low and high can be the same point.
        const float length = random() % 10 == 0 ? grid(20, 100) : grid(0, 3);
        return Span{low, low + length, grid(-10, 10)};
    };
    SweepAndPrune sweep;
    std::map<SweepAndPrune::Id, Span> stills;
    std::map<SweepAndPrune::SweeperId, Span> sweepers;
    SweepAndPrune::Id nextId = 0;

    for (int op = 0; op < 8000; ++op) {
        const unsigned pick = random() % 100;
        // A pick whose condition fails falls through to a later branch: with 300 spans in, a pick
        // of 10 moves one instead.
        if (pick < 20 && stills.size() < 300) {
            const Span span = spanAt(grid(0, 200));
            sweep.InsertStill(nextId, span.low, span.high, {span.left, span.left + 1.0f});
            stills[nextId++] = span;
        } else if (pick < 35 && !stills.empty()) {
            auto it = std::next(stills.begin(), static_cast<long>(random() % stills.size()));
            const float shift = random() % 4 == 0 ? grid(-150, 150) : grid(-1, 1);
            const Span moved = spanAt(it->second.low + shift);
            sweep.MoveStill(it->first, it->second.low, it->second.high, moved.low, moved.high,
                            {moved.left, moved.left + 1.0f});
            it->second = moved;
        } else if (pick < 45 && !stills.empty()) {
            auto it = std::next(stills.begin(), static_cast<long>(random() % stills.size()));
            sweep.RemoveStill(it->first, it->second.low, it->second.high);
            stills.erase(it);
        } else if (pick < 48 && sweepers.size() < 6) {
            const Span span = spanAt(grid(0, 200));
            sweepers[sweep.AddSweeper(span.low, span.high)] = span;
        } else if (pick < 50 && !sweepers.empty()) {
            auto it = std::next(sweepers.begin(), static_cast<long>(random() % sweepers.size()));
            sweep.RemoveSweeper(it->first);
            sweepers.erase(it);
        } else if (!sweepers.empty()) {
            auto it = std::next(sweepers.begin(), static_cast<long>(random() % sweepers.size()));
            const float shift = random() % 20 == 0 ? grid(-200, 200) : grid(-2, 2);
            const Span before = it->second;
            const Span span{before.low + shift, before.low + shift + grid(0, 4)};
            // Read before the sweep, because the sweep changes the candidate list.
            std::set<SweepAndPrune::Id> stayed;
            for (const auto& candidate : sweep.candidates(it->first)) {
                if (candidate.touching) stayed.insert(candidate.still);
            }
            sweep.Sweep(it->first, span.low, span.high);
            it->second = span;

            std::set<SweepAndPrune::Id> expected;
            for (const auto& [id, still] : stills) {
                // Touching ends count as overlap: a still span from 3 to 5 is expected for a
                // sweeper from 5 to 7.
                if (still.low <= span.high && still.high >= span.low) expected.insert(id);
            }
            std::set<SweepAndPrune::Id> got;
            for (auto& candidate : sweep.candidates(it->first)) {
                got.insert(candidate.still);
                // A candidate whose span was already removed makes at() throw, which also fails
                // the test.
                EXPECT_EQ(candidate.across.left, stills.at(candidate.still).left) << "op " << op;
                EXPECT_EQ(candidate.across.right, stills.at(candidate.still).left + 1.0f) << "op " << op;
                EXPECT_EQ(candidate.touching, stayed.count(candidate.still) > 0) << "op " << op;
                // Marked through the reference, so the next sweep can tell a pair that stayed from
                // a new one, which must start unmarked.
                candidate.touching = true;
            }
            ASSERT_EQ(got, expected) << "op " << op;
        }
        ASSERT_EQ(sweep.stillCount(), stills.size());
    }
}

}  // namespace
