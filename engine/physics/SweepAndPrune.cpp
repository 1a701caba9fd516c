/*
 * Keeps the spans of the still colliders in two arrays, sorted by low end and by high end, and
 * gives each sweeper a list of those overlapping its own span. Inserting, moving or removing a
 * still collider changes both arrays first and then calls Retell, which corrects the cursors and
 * candidates of the sweepers in use. Sweep walks the cursors to a new span, admits what they meet
 * and clears out what has left. The cursors are plain counts into the arrays, so changing an array
 * without Retell would leave them at the wrong entries.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The helpers below work on either end array; Key picks the end it is sorted by.

template <auto Key, class List>
auto UpperBound(List& list, float key) {
    // Lands behind all entries with an equal key, so the place is also the count of entries at or
    // below `key`.
    return std::upper_bound(list.begin(), list.end(), key, [](float k, const auto& span) { return k < span.*Key; });
}

// Searches by the exact key, then steps through equal keys until the id matches. Callers must
// therefore pass the very floats the collider was stored with; a rounded end counts as lost and
// throws.
template <auto Key, class List, class Span>
auto Find(List& list, const Span& span) {
    auto it = std::lower_bound(list.begin(), list.end(), span.*Key,
                               [](const auto& entry, float k) { return entry.*Key < k; });
    while (it != list.end() && (*it).*Key == span.*Key && it->id != span.id) ++it;
    if (it == list.end() || it->id != span.id) {
        throw std::logic_error("broad phase lost collider " + std::to_string(span.id));
    }
    return it;
}

template <auto Key, class List, class Span>
void Insert(List& list, const Span& span) {
    list.insert(UpperBound<Key>(list, span.*Key), span);
}

// Slides the entry to its new place; only the entries it passes move.
template <auto Key, class List, class Span>
void Replace(List& list, const Span& before, const Span& after) {
    auto from = Find<Key>(list, before);
    *from = after;
    const auto later = [](float k, const auto& span) { return k < span.*Key; };
    // Only the entry just overwritten can be out of order, so each search leaves it out and covers
    // the sorted part on one side. With keys 1, 3, 5, 7 and the 1 becoming 6, the search through
    // 3, 5, 7 stops at the 7 and the rotation gives 3, 5, 6, 7.
    if (from + 1 != list.end() && (*(from + 1)).*Key < after.*Key) {
        std::rotate(from, from + 1, std::upper_bound(from + 1, list.end(), after.*Key, later));
    } else if (from != list.begin() && (*(from - 1)).*Key > after.*Key) {
        std::rotate(std::upper_bound(list.begin(), from, after.*Key, later), from, from + 1);
    }
}

}  // namespace

void SweepAndPrune::InsertStill(Id id, float low, float high, Across across) {
    const Span span{low, high, id, across};
    Insert<&Span::low>(lows_, span);
    Insert<&Span::high>(highs_, span);
    Retell(nullptr, &span);
}

void SweepAndPrune::MoveStill(Id id, float oldLow, float oldHigh, float low, float high, Across across) {
    // Find reads just the sort key and the id, so the old reach across can stay at its default.
    const Span before{oldLow, oldHigh, id, {}};
    const Span after{low, high, id, across};
    Replace<&Span::low>(lows_, before, after);
    Replace<&Span::high>(highs_, before, after);
    Retell(&before, &after);
}

void SweepAndPrune::RemoveStill(Id id, float low, float high) {
    const Span span{low, high, id, {}};
    lows_.erase(Find<&Span::low>(lows_, span));
    highs_.erase(Find<&Span::high>(highs_, span));
    Retell(&span, nullptr);
}

// Needs the arrays already changed and at least one of the two spans given, as Drop takes its id
// from `before`.
void SweepAndPrune::Retell(const Span* before, const Span* after) {
    for (Sweeper& sweeper : sweepers_) {
        if (!sweeper.used) continue;
        const auto atOrBelowHigh = [&sweeper](const Span* span) { return span && span->low <= sweeper.high; };
        const auto belowLow = [&sweeper](const Span* span) { return span && span->high < sweeper.low; };
        // Each test counts as 0 or 1, and as 0 for a null span. With the sweeper's top at 10, a
        // low end going from 12 to 8 adds 1 - 0, while one going from 8 to 9 adds 1 - 1 and leaves
        // the cursor alone.
        sweeper.lowsAtOrBelowHigh = sweeper.lowsAtOrBelowHigh + atOrBelowHigh(after) - atOrBelowHigh(before);
        sweeper.highsBelowLow = sweeper.highsBelowLow + belowLow(after) - belowLow(before);
        if (after) {
            Admit(sweeper, *after);
        } else {
            Drop(sweeper, before->id);
        }
    }
}

void SweepAndPrune::Overlapping(float low, float high, std::vector<Id>& out) const {
    out.clear();
    // Phrased as a negation so that NaN at either end also returns nothing.
    if (!(low <= high)) return;
    const auto startingAtOrBelowTop = UpperBound<&Span::low>(lows_, high);
    const auto endingBelowBottom =
        std::lower_bound(highs_.begin(), highs_.end(), low, [](const Span& s, float k) { return s.high < k; });
    // A span ending below the bottom also starts below the top, so the difference counts the
    // overlapping spans exactly: walking down from the top can stop at the last of them.
    auto left = (startingAtOrBelowTop - lows_.begin()) - (endingBelowBottom - highs_.begin());
    // For the area 4 to 10 and spans [0,2], [1,5], [3,12], [11,13], three start at or below 10 and
    // one ends below 4, so `left` is 2. The walk takes [3,12] and [1,5] and stops before [0,2].
    for (auto it = startingAtOrBelowTop; left > 0 && it != lows_.begin();) {
        --it;
        if (it->high < low) continue;
        out.push_back(it->id);
        --left;
    }
}

SweepAndPrune::SweeperId SweepAndPrune::AddSweeper(float low, float high) {
    SweeperId id;
    if (freeSweepers_.empty()) {
        id = static_cast<SweeperId>(sweepers_.size());
        sweepers_.emplace_back();
    } else {
        id = freeSweepers_.back();
        freeSweepers_.pop_back();
    }
    // Taken after emplace_back, which may move all sweepers. For the same reason a candidate list
    // returned earlier by reference must not be used after adding a sweeper.
    Sweeper& sweeper = sweepers_[id];
    sweeper.used = true;
    sweeper.mayHaveLeft = false;
    sweeper.low = low;
    sweeper.high = high;
    sweeper.lowsAtOrBelowHigh = static_cast<std::size_t>(UpperBound<&Span::low>(lows_, high) - lows_.begin());
    sweeper.highsBelowLow = static_cast<std::size_t>(
        std::lower_bound(highs_.begin(), highs_.end(), low, [](const Span& s, float k) { return s.high < k; }) -
        highs_.begin());
    // A new sweeper has no cursor to walk from; every collider starting below its top may reach it.
    sweeper.candidates.clear();
    for (std::size_t i = 0; i < sweeper.lowsAtOrBelowHigh; ++i) {
        if (lows_[i].high >= low) sweeper.candidates.push_back({lows_[i].id, lows_[i].low, lows_[i].high, lows_[i].across, false});
    }
    return id;
}

void SweepAndPrune::RemoveSweeper(SweeperId id) {
    // Throws for an id already removed, which keeps a slot from entering the free list twice.
    Sweeper& sweeper = checked(id);
    sweeper.used = false;
    sweeper.candidates.clear();
    freeSweepers_.push_back(id);
}

std::vector<SweepAndPrune::Candidate>& SweepAndPrune::Sweep(SweeperId id, float low, float high) {
    Sweeper& sweeper = checked(id);
    // The new span must be in place before the cursors move, because Admit tests against it.
    sweeper.low = low;
    sweeper.high = high;
    std::size_t& top = sweeper.lowsAtOrBelowHigh;
    while (top < lows_.size() && lows_[top].low <= high) Admit(sweeper, lows_[top++]);
    for (; top > 0 && lows_[top - 1].low > high; --top) sweeper.mayHaveLeft = true;
    std::size_t& bottom = sweeper.highsBelowLow;
    // A jump can carry both cursors past a collider: going from [0,2] to [5,7] over [3,4], the top
    // cursor counts it, Admit turns it down since 4 is below 5, and this cursor then counts it as
    // well.
    for (; bottom < highs_.size() && highs_[bottom].high < low; ++bottom) sweeper.mayHaveLeft = true;
    while (bottom > 0 && highs_[bottom - 1].high >= low) Admit(sweeper, highs_[--bottom]);
    if (sweeper.mayHaveLeft) {
        std::erase_if(sweeper.candidates, [low, high](const Candidate& c) { return c.low > high || c.high < low; });
        sweeper.mayHaveLeft = false;
    }
    return sweeper.candidates;
}

std::vector<SweepAndPrune::Candidate>& SweepAndPrune::candidates(SweeperId id) { return checked(id).candidates; }

void SweepAndPrune::NoSweeper(SweeperId id) { throw std::out_of_range("no sweeper " + std::to_string(id)); }

void SweepAndPrune::Admit(Sweeper& sweeper, const Span& span) {
    auto& list = sweeper.candidates;
    auto it = std::find_if(list.begin(), list.end(), [&span](const Candidate& c) { return c.still == span.id; });
    // A known candidate stays even if its new span is apart from the sweeper, with `touching`
    // untouched; the flag leaves its removal to the clean-up in Sweep. Matching by id also
    // prevents a second entry when both cursors meet one collider.
    if (it != list.end()) {
        it->low = span.low;
        it->high = span.high;
        it->across = span.across;
        sweeper.mayHaveLeft = true;
    } else if (span.low <= sweeper.high && span.high >= sweeper.low) {
        list.push_back({span.id, span.low, span.high, span.across, false});
    }
}

// Fills the hole with the last candidate, so the list's order changes and positions held into it
// may no longer fit.
void SweepAndPrune::Drop(Sweeper& sweeper, Id id) {
    auto& list = sweeper.candidates;
    auto it = std::find_if(list.begin(), list.end(), [id](const Candidate& c) { return c.still == id; });
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace engine
