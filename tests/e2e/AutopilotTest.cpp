#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

class Autopilot : public e2e::LanedashProcess {
protected:
    // Two minutes of a run past the tutorial, with the built-in player given by `pilot`.
    nlohmann::json RunFor120Seconds(const std::string& seed, const std::string& pilot) {
        const auto data = dir / ("data-" + seed + pilot);
        const auto report = dir / ("report-" + seed + pilot + ".json");
        const int code = Run({"--headless", "--data-dir", data.string(), "--report", report.string(), "--seed", seed,
                              "--seconds", "120", "--set-int", "Tutorial=1", "--play", pilot});
        EXPECT_EQ(code, 0) << errors;
        std::ifstream in(report);
        return nlohmann::json::parse(in);
    }
};

// The same track with the player watching only and with the player playing: playing, the
// runner changes lanes, jumps and rolls. Where hurdles end runs, the idle runner stops at the
// first one in the middle lane and the played run goes on far beyond it; where they do not,
// the played runner runs into far fewer of the hurdles the idle one meets.
TEST_F(Autopilot, DodgesTheHurdlesAnIdleRunnerRunsInto) {
    int laneChanges = 0, jumps = 0, rolls = 0;
    for (const std::string seed : {"1", "2"}) {
        SCOPED_TRACE("seed " + seed);
        const nlohmann::json idle = RunFor120Seconds(seed, "--autopilot-idle");
        const nlohmann::json played = RunFor120Seconds(seed, "--autopilot");
        EXPECT_TRUE(idle["errors"].empty()) << idle["errors"];
        EXPECT_TRUE(played["errors"].empty()) << played["errors"];
        ASSERT_TRUE(idle["autopilot"].is_object()) << idle.dump();
        ASSERT_TRUE(played["autopilot"].is_object()) << played.dump();
        const nlohmann::json& watched = idle["autopilot"];
        const nlohmann::json& pilot = played["autopilot"];

        // Swiping changes nothing of the track laid, so both runs meet the same hurdles.
        const auto& idleThemes = idle["themes"];
        const auto& playedThemes = played["themes"];
        const std::size_t laidByBoth = std::min(idleThemes.size(), playedThemes.size());
        ASSERT_GT(laidByBoth, 0u);
        EXPECT_TRUE(std::equal(idleThemes.begin(), idleThemes.begin() + static_cast<long>(laidByBoth), playedThemes.begin()));
        EXPECT_EQ(watched["lane_changes"].get<int>() + watched["jumps"].get<int>() + watched["rolls"].get<int>(), 0);
        EXPECT_EQ(idle["sounds_started"].value("_jumpSound", 0), 0);
        EXPECT_GT(watched["threats_touched"].get<int>(), 0);

        laneChanges += pilot["lane_changes"].get<int>();
        jumps += pilot["jumps"].get<int>();
        rolls += pilot["rolls"].get<int>();
        // Every move the runner took played its sound once: the counts are of moves taken.
        EXPECT_EQ(played["sounds_started"].value("_jumpSound", 0),
                  pilot["lane_changes"].get<int>() + pilot["jumps"].get<int>() + pilot["rolls"].get<int>());

        const float idleDistance = idle["runner"]["position"][2].get<float>();
        const float playedDistance = played["runner"]["position"][2].get<float>();
        if (idle["phase"] == "GameOver") {
            EXPECT_GT(playedDistance, idleDistance + 1000.0f);
        } else {
            EXPECT_GT(watched["threats_touched"].get<int>(), 10);
            EXPECT_LE(pilot["threats_touched"].get<int>() * 10, watched["threats_touched"].get<int>());
        }
    }
    EXPECT_GT(laneChanges, 0);
    EXPECT_GT(jumps, 0);
    EXPECT_GT(rolls, 0);
}

}  // namespace
