/*
 * Checks how engine::FramePacer turns a refresh rate into a period, and the times frames finish
 * into the times they are shown. Deadline depends on the calls before it, so every case feeds a
 * new pacer in order.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

namespace {

TEST(FramePacer, AnUnknownOrImpossibleRateIsSixty) {
    struct Case {
        double rate;
        double period;
    };
    // Rates of 0, -30, 0.5 and 5000 fall back to 60, while 30 and 144 are kept.
    for (const Case c : {Case{0.0, 1.0 / 60.0}, Case{-30.0, 1.0 / 60.0}, Case{0.5, 1.0 / 60.0}, Case{5000.0, 1.0 / 60.0},
                         Case{30.0, 1.0 / 30.0}, Case{144.0, 1.0 / 144.0}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_DOUBLE_EQ(engine::FramePacer(c.rate).period(), c.period);
    }
}

// At 64 frames a second the period, 0.015625 s, is exact in binary.
TEST(FramePacer, DeadlinesKeepAStepOfOnePeriod) {
    struct Case {
        const char* name;
        std::vector<double> ends;       // when each frame was drawn
        std::vector<double> deadlines;  // when it is shown
    };
    const std::vector<Case> cases = {
        {"TheFirstFrameGoesAtOnce", {1.0}, {1.0}},
        {"EarlyFramesWaitForTheirStep", {1.0, 1.005, 1.016}, {1.0, 1.015625, 1.03125}},
        {"AFrameJustLateGoesAtOnceAndTheNextCatchesUp", {1.0, 1.02, 1.025}, {1.0, 1.02, 1.03125}},
        {"AStallStartsTheStepsAgain", {1.0, 1.1, 1.101}, {1.0, 1.1, 1.115625}},
        {"FramesSlowerThanTheRateNeverWait", {1.0, 1.04, 1.08}, {1.0, 1.04, 1.08}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.ends.size(), c.deadlines.size());
        // After 1.0 the steps fall on 1.015625 and 1.03125. A frame at 1.02 goes at once but
        // leaves the next step in place; one at 1.1 starts anew, giving 1.115625.
        engine::FramePacer pacer(64.0);
        for (std::size_t i = 0; i < c.ends.size(); ++i) EXPECT_DOUBLE_EQ(pacer.Deadline(c.ends[i]), c.deadlines[i]) << i;
    }
}

}  // namespace
