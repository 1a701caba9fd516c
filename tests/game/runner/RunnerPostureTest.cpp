#include <cmath>

#include <glm/glm.hpp>

#include "game/runner/RunnerPosture.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using Posture = ::RunnerPosture;  // the fixture below takes the class's name for the suite

// The body answers the runner's moves: a lean into each lane change, a dip on each landing.
class RunnerPosture : public GameSceneFixture {
protected:
    RunnerPosture() {
        Play();
        RunFrames(2);  // on the ground and running
    }
    engine::Transform& model() { return runner().playerFBX->transform(); }
    // Sideways tilt of the body: positive with the head towards the left lane (-x).
    float Tilt() { return -model().up().x; }
    float Height() { return model().localScale().y; }
    bool Standing() { return std::abs(Tilt()) < 1e-3f && std::abs(Height() - 1.0f) < 1e-4f; }
};

TEST_F(RunnerPosture, LeansIntoALaneChangeAndStandsUpOnceInTheLane) {
    const struct {
        const char* way;
        void (PlayerScript::*swipe)();
        float side;
    } cases[] = {{"left", &PlayerScript::LeftSwiped, 1.0f}, {"right", &PlayerScript::RightSwiped, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(Standing());
        (runner().*c.swipe)();
        RunFrames(6);
        EXPECT_GT(Tilt() * c.side, std::sin(glm::radians(5.0f)));
        EXPECT_LT(std::abs(Tilt()), std::sin(glm::radians(Posture::kLeanDegrees + 0.5f)));
        RunSeconds(1.0);
        EXPECT_TRUE(Standing()) << Tilt();
    }
}

TEST_F(RunnerPosture, DipsOnLandingFromAJumpAndNotWhileRunning) {
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(Standing()) << "no dip without a jump, frame " << frame;
    }
    runner().UpSwiped();
    RunFrames(5);
    ASSERT_FALSE(runner().controller->isGrounded());
    int frames = 0;
    while (!runner().controller->isGrounded() && frames++ < 300) {
        RunFrames(1);
        EXPECT_FLOAT_EQ(Height(), 1.0f) << "in the air";
    }
    float lowest = 1.0f;
    for (int frame = 0; frame < 14; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, Height());
    }
    EXPECT_LT(lowest, 1.0f - 0.8f * Posture::kDip);
    RunSeconds(0.3);
    EXPECT_TRUE(Standing());
}

TEST_F(RunnerPosture, OutsideARunTheBodyStandsAsBuilt) {
    runner().LeftSwiped();
    RunFrames(6);
    ASSERT_FALSE(Standing());
    Game::gameState = Game::GameState::GameOver;
    RunFrames(1);
    EXPECT_TRUE(Standing());
}

}  // namespace
