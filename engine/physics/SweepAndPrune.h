#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

// The broad phase along z, the track's axis.
//
// Still colliders sit in two arrays, one sorted by their low ends and one by their high ends;
// a collider that does not move keeps its place, one that moves slides to its new place.
// Every moving body owns a sweeper: a span on z and two cursors, the number of low ends at or
// below the span's top and the number of high ends below its bottom. The still colliders
// counted by the first cursor and not by the second overlap the span: the sweeper's
// candidates. When the span moves, only the ends its cursors cross are looked at, so a step
// costs what the bodies crossed, not what the track holds, and still colliders are never
// paired with each other.
class SweepAndPrune {
public:
    using Id = std::uint32_t;
    using SweeperId = std::uint32_t;

    // A still collider's reach across the track, kept with it so that a caller can rule out a
    // candidate beside its body without looking the collider up. By default it reaches everywhere.
    struct Across {
        constexpr Across()
            : left(-std::numeric_limits<float>::infinity()), right(std::numeric_limits<float>::infinity()) {}
        constexpr Across(float leftEnd, float rightEnd) : left(leftEnd), right(rightEnd) {}
        float left;
        float right;
    };
    struct Candidate {
        Id still;
        float low;
        float high;
        Across across;
        bool touching;  // pair state kept by the caller; false when the candidate arrives
    };

    void InsertStill(Id id, float low, float high, Across across = {});
    void MoveStill(Id id, float oldLow, float oldHigh, float low, float high, Across across = {});
    void RemoveStill(Id id, float low, float high);
    std::size_t stillCount() const { return lows_.size(); }
    // Fills `out` with the still colliders overlapping [low, high], ends included.
    void Overlapping(float low, float high, std::vector<Id>& out) const;

    SweeperId AddSweeper(float low, float high);
    void RemoveSweeper(SweeperId sweeper);
    // Moves the sweeper's span; afterwards its candidates are exactly the still colliders
    // overlapping it. Between sweeps a still collider that moves away is not dropped: when a
    // body and a still collider both moved, they may part for a moment while one is updated
    // before the other, and their pair state must survive that. Returns the candidates.
    std::vector<Candidate>& Sweep(SweeperId sweeper, float low, float high);
    std::vector<Candidate>& candidates(SweeperId sweeper);

private:
    struct Span {
        float low;
        float high;
        Id id;
        Across across;
    };
    struct Sweeper {
        float low = 0.0f;
        float high = 0.0f;
        std::size_t lowsAtOrBelowHigh = 0;  // cursor into lows_
        std::size_t highsBelowLow = 0;      // cursor into highs_
        std::vector<Candidate> candidates;
        // Set when a candidate may no longer overlap: a cursor passed an end going inwards, or
        // a candidate moved. Most sweeps of a body cross nothing, and skip the clean-up.
        bool mayHaveLeft = false;
        bool used = false;
    };

    Sweeper& checked(SweeperId sweeper) {
        if (sweeper >= sweepers_.size() || !sweepers_[sweeper].used) NoSweeper(sweeper);
        return sweepers_[sweeper];
    }
    [[noreturn]] static void NoSweeper(SweeperId sweeper);
    // Updates the span of a candidate, or adds the span when it overlaps the sweeper.
    static void Admit(Sweeper& sweeper, const Span& span);
    static void Drop(Sweeper& sweeper, Id id);
    // Keeps every sweeper's cursors and candidates right after one still collider changed from
    // `before` to `after`; null stands for a collider that is not there.
    void Retell(const Span* before, const Span* after);

    std::vector<Span> lows_;   // sorted by low
    std::vector<Span> highs_;  // sorted by high
    std::vector<Sweeper> sweepers_;
    std::vector<SweeperId> freeSweepers_;
};

}  // namespace engine
