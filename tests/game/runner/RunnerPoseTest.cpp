#include <string>

#include <glm/glm.hpp>

#include "content/pickups/Pickups.h"
#include "engine/core/Engine.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

// A roll tucks the runner forward about the hips; whatever ends it early must leave the
// runner on its feet.
class RunnerPoseTest : public GameSceneFixture {
protected:
    RunnerPoseTest() {
        Play();
        RunFrames(2);  // on the ground and running
    }
    // How far the hips lean from upright: 1 standing, -1 head down.
    float Upright() { return glm::dot(runner().playerFBX->transform().Find("Hips")->up(), glm::vec3(0.0f, 1.0f, 0.0f)); }
    void DropAhead(const engine::Template& pickup, float ahead) {
        engine::Instantiate(pickup, {position().x, -1.2f, position().z + ahead});
    }
};

struct CutShort {
    const char* name;
    void (PlayerScript::*swipe)();
};

class RollCutShort : public RunnerPoseTest, public ::testing::WithParamInterface<CutShort> {};

TEST_P(RollCutShort, TheRunnerLandsOnItsFeet) {
    runner().DownSwiped();
    RunSeconds(0.3);  // deep in the tuck
    ASSERT_LT(Upright(), 0.99f);
    (runner().*GetParam().swipe)();
    RunSeconds(1.5);
    EXPECT_EQ(clips(runner().playerFBX).lastStartedClip(), "Run");
    EXPECT_GT(Upright(), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(, RollCutShort,
                         ::testing::Values(CutShort{"ByALaneChange", &PlayerScript::RightSwiped},
                                           CutShort{"ByAJump", &PlayerScript::UpSwiped}),
                         [](const auto& cut) { return std::string(cut.param.name); });

TEST_F(RunnerPoseTest, ADoubleScorePickedMidRollLeavesTheRunnerUpright) {
    DropAhead(content::PowerUpPickups().at(4), 12.0f);
    runner().DownSwiped();
    RunSeconds(0.3);
    runner().LeftSwiped();
    RunSeconds(1.5);
    ASSERT_TRUE(powers().isDoubleScoreEnabled);
    EXPECT_GT(Upright(), 0.99f);
}

}  // namespace
