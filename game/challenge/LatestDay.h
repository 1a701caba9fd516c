#pragma once

#include "engine/platform/Clock.h"

// The latest local date the daily challenge has seen, kept as yyyymmdd. Only a later date
// moves the challenge on, so a clock set back and forth hands out no fresh words.
class LatestDay {
public:
    // A stored date further ahead of today than this comes from a clock that was set wrong.
    // The first such date is let go of; later ones are waited out, or moving the clock far
    // ahead and back again would give a word each time.
    static constexpr int kTrustedDaysAhead = 7;

    struct Step {
        bool later = false;         // today is after every date seen, or none is known
        int seen = 0;               // the latest date seen, today included
        bool droppedAhead = false;  // the stored date lay far ahead and today took its place
    };

    // `stored` is the kept date; anything that is no date counts as none kept.
    static Step Advance(const engine::LocalTime& today, int stored, bool mayDropAhead);

    static int Encode(const engine::LocalTime& day);  // 20270103
};
