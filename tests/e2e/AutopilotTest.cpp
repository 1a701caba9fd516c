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
    nlohmann::json RunFor120Seconds(const std::string& seed, const std::string& pilot,
                                    const std::vector<std::string>& traits = {}) {
        const std::string name = seed + pilot + std::to_string(runs_++);
        const auto data = dir / ("data-" + name);
        const auto report = dir / ("report-" + name + ".json");
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--report", report.string(), "--seed", seed,
                                         "--seconds", "120", "--set-int", "Tutorial=1", "--play", pilot};
        args.insert(args.end(), traits.begin(), traits.end());
        const int code = Run(args);
        EXPECT_EQ(code, 0) << errors;
        std::ifstream in(report);
        return nlohmann::json::parse(in);
    }

private:
    int runs_ = 0;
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

// Playing as a person: the same seed plays the same run; what it has not known for a
// reaction time does not exist for it, so a person slower than the track runs into the first
// hurdle as an idle runner does; and mistakes end runs the perfect player survives.
TEST_F(Autopilot, APersonSeesLateAndMakesMistakesButRepeatsForASeed) {
    const nlohmann::json idle = RunFor120Seconds("1", "--autopilot-idle");
    const nlohmann::json perfect = RunFor120Seconds("1", "--autopilot");
    ASSERT_FALSE(idle["pacing"]["survived_s"].is_null());
    EXPECT_TRUE(perfect["pacing"]["survived_s"].is_null()) << perfect["pacing"];

    const std::vector<std::string> blind = {"--human-reaction", "5,5", "--human-mistakes", "0,0"};
    const nlohmann::json late = RunFor120Seconds("1", "--autopilot-human", blind);
    EXPECT_EQ(late["pacing"]["survived_s"], idle["pacing"]["survived_s"]) << late["pacing"];
    EXPECT_EQ(late["pacing"]["cause"]["hurdle"], idle["pacing"]["cause"]["hurdle"]);

    int ended = 0;
    for (const std::string seed : {"1", "2", "3"}) {
        SCOPED_TRACE("seed " + seed);
        const std::vector<std::string> clumsy = {"--human-mistakes", "0.3,0.2"};
        const nlohmann::json first = RunFor120Seconds(seed, "--autopilot-human", clumsy);
        const nlohmann::json again = RunFor120Seconds(seed, "--autopilot-human", clumsy);
        EXPECT_EQ(first["pacing"], again["pacing"]);
        EXPECT_EQ(first["score"], again["score"]);
        EXPECT_TRUE(first["errors"].empty()) << first["errors"];
        if (!first["pacing"]["survived_s"].is_null()) {
            ++ended;
            EXPECT_TRUE(first["pacing"]["cause"].is_object());
        }
    }
    EXPECT_EQ(ended, 3) << "half the gestures going wrong ends every run";
}

TEST_F(Autopilot, APersonsTraitsOutsideTheirRangesAreRefused) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--human-reaction", "0.9,0.4"}, {"--human-reaction", "-1,1"}, {"--human-reaction", "1"},
             {"--human-mistakes", "0.7,0.6"}, {"--human-mistakes", "a,b"}}) {
        SCOPED_TRACE(args.front() + " " + args.back());
        std::vector<std::string> line = {"--headless", "--autopilot-human"};
        line.insert(line.end(), args.begin(), args.end());
        EXPECT_EQ(Run(line), 2);
        EXPECT_NE(errors.find(args.front()), std::string::npos) << errors;
    }
}

}  // namespace
