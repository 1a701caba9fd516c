#include "game/runner/CameraFollowScript.h"
#include "game/runner/FollowPlayer.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

constexpr float kHeight = 9.0f;     // where the camera was placed, above the runner at the ground
constexpr float kDistance = -14.0f;  // behind the runner
constexpr float kFrame = 1.0f / 60.0f;

// A camera placed behind and above the runner, following it during a run being played.
class CameraFollowScriptTest : public GameSceneFixture {
protected:
    CameraFollowScriptTest() {
        {
            engine::Engine::BuildScope scope(engine);  // the target is set before Awake reads it
            engine::GameObject& holder = engine.CreateObject("FollowCamera");
            holder.transform().SetPosition({0.0f, kHeight, kDistance});
            follow = holder.AddComponent<CameraFollowScript>();
            follow->target = runner().transform();
        }
        manager().currentState = GameManager::GameState::HUDController;
        Play();
        RunFrames(1);
    }
    glm::vec3 camera() { return follow->transform().position(); }
    // Climbs with the jetpack to its top and stays there until the camera has caught up.
    void FlyAtTheTop() {
        powers().isJetpackEnabled = true;
        runner().transform().SetPosition({0.0f, manager().jetPackHeight, position().z});
        RunSeconds(1.0);
    }

    engine::Ref<CameraFollowScript> follow;
};

TEST_F(CameraFollowScriptTest, KeepsItsDistanceAndEasesIntoTheNewLane) {
    runner().RightSwiped();
    float x = camera().x;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        SCOPED_TRACE(frame);
        // Each frame closes 2 x dt of the gap to the runner.
        EXPECT_NEAR(camera().x, x + (position().x - x) * 2.0f * kFrame, 1e-4f);
        EXPECT_NEAR(camera().z, position().z + kDistance, 1e-4f);
        EXPECT_FLOAT_EQ(camera().y, kHeight);
        x = camera().x;
    }
    EXPECT_GT(x, 6.0f * 0.75f);
    EXPECT_LT(x, 6.0f * 0.9f);
}

TEST_F(CameraFollowScriptTest, RisesOnlySlightlyWithAJumpAndSettlesAfterTheLanding) {
    runner().UpSwiped();
    float runnerTop = 0.0f;
    float cameraTop = 0.0f;
    for (int i = 0; i < 120 && (runnerTop == 0.0f || !runner().controller->isGrounded()); ++i) {
        RunFrames(1);
        runnerTop = std::max(runnerTop, position().y);
        cameraTop = std::max(cameraTop, camera().y - kHeight);
    }
    ASSERT_TRUE(runner().controller->isGrounded());
    // Eased at 2 x dt a frame, the camera takes in about half of the jump.
    EXPECT_GT(cameraTop, runnerTop * 0.3f);
    EXPECT_LT(cameraTop, runnerTop * 0.6f);

    // Down again at 50 units a second, stopping at its height above the ground.
    ASSERT_GT(camera().y - kHeight, 50.0f * kFrame);
    for (int i = 0; i < 10 && camera().y > kHeight; ++i) {
        const float gap = camera().y - kHeight;
        RunFrames(1);
        EXPECT_NEAR(gap - (camera().y - kHeight), std::min(gap, 50.0f * kFrame), 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera().y, kHeight);
}

TEST_F(CameraFollowScriptTest, ClimbsWithTheJetpackAtFiftyUnitsASecond) {
    powers().isJetpackEnabled = true;
    runner().transform().SetPosition({0.0f, manager().jetPackHeight, position().z});
    RunSeconds(0.3);
    EXPECT_NEAR(camera().y, kHeight + 50.0f * 0.3f, 1e-3f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(camera().y, kHeight + manager().jetPackHeight);
}

TEST_F(CameraFollowScriptTest, ComesDownWithTheRunnerOnlyWhenTheJetpackHasJustTurnedOff) {
    FlyAtTheTop();
    powers().isJetpackEnabled = false;
    RunSeconds(0.2);
    ASSERT_LT(position().y, manager().jetPackHeight - 2.0f);
    EXPECT_GT(camera().y - kHeight, manager().jetPackHeight - 0.5f);  // a fall is barely followed

    powers().isJetPackJustTurnedOff = true;
    RunSeconds(0.1);
    EXPECT_NEAR(camera().y - kHeight, position().y, 50.0f * kFrame);
}

TEST_F(CameraFollowScriptTest, StaysPutOutsideTheRunScreen) {
    manager().currentState = GameManager::GameState::MainMenu;
    runner().RightSwiped();
    const glm::vec3 before = camera();
    RunSeconds(0.5);
    ASSERT_GT(position().z, 20.0f);
    EXPECT_EQ(camera(), before);
}

class FollowPlayerTest : public GameSceneFixture {};

TEST_F(FollowPlayerTest, StaysLevelWithTheRunnerAtItsOwnHeight) {
    engine::GameObject& follower = engine.CreateObject("Shadow");
    follower.transform().SetPosition({0.0f, 3.0f, 0.0f});
    follower.AddComponent<FollowPlayer>().target = runner().transform();
    Play();
    runner().LeftSwiped();
    RunSeconds(0.5);
    ASSERT_FLOAT_EQ(position().x, -6.0f);
    EXPECT_EQ(follower.transform().position(), glm::vec3(position().x, 3.0f, position().z));
}

}  // namespace
