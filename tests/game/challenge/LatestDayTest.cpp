/*
 * Checks with a table of stored dates how LatestDay::Advance compares today with the latest date
 * seen, which it takes and returns as one number: 3 January 2027 is 20270103. Stored values that
 * are no real date count as nothing kept.
 */
#include "game/challenge/LatestDay.h"

#include <gtest/gtest.h>

namespace {

TEST(LatestDay, OnlyALaterDateMovesOnAndADateFarAheadIsLetGoOfOnlyWhenAllowed) {
    constexpr engine::LocalTime kToday{2027, 1, 3, 12, 0, 0};
    const struct {
        const char* name;
        int stored;
        bool mayDropAhead;
        bool later;
        int seen;
        bool dropped;
    } cases[] = {
        {"nothing kept", 0, true, true, 20270103, false},
        {"not a date", 20270230, true, true, 20270103, false},
        {"no month", 20270003, true, true, 20270103, false},
        {"negative", -20270104, true, true, 20270103, false},
        {"a year of more than four digits", 2147480101, true, true, 20270103, false},
        {"the day before", 20270102, true, true, 20270103, false},
        {"the same day a year before", 20260103, true, true, 20270103, false},
        {"today", 20270103, true, false, 20270103, false},
        {"tomorrow", 20270104, true, false, 20270104, false},
        {"a week ahead", 20270110, true, false, 20270110, false},
        {"eight days ahead", 20270111, true, false, 20270103, true},
        {"years ahead", 20350601, true, false, 20270103, true},
        {"years ahead once more", 20350601, false, false, 20350601, false},
    };
    // Seven days ahead, 20270110, is kept and waited for. Eight days, 20270111, is dropped and
    // replaced by today, but without counting as later, and if dropping isn't allowed the far date
    // stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LatestDay::Step step = LatestDay::Advance(kToday, c.stored, c.mayDropAhead);
        EXPECT_EQ(step.later, c.later);
        EXPECT_EQ(step.seen, c.seen);
        EXPECT_EQ(step.droppedAhead, c.dropped);
    }
}

}  // namespace
