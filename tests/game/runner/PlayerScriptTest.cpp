/*
 * Drives the runner through a live game scene frame by frame and checks its lanes, jumps, rolls,
 * speed ramp and the rewind after a miss. Gestures are called straight on the runner, and their
 * effect is read back from its fields, its position, the playing clip and a running count of jump
 * sounds. The main fixture starts play and lets the runner reach the ground before each test. The
 * ramp test loads the scene itself, because it has to change the tuning before the runner starts.
 */
#include "game/runner/PlayerScript.h"

#include "game/progress/CharacterOwnership.h"
#include "game/progress/GameStats.h"
#include "game/runner/TimeBody.h"
#include "game/screens/run/HudController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

class PlayerScriptTest : public GameSceneFixture {
protected:
    PlayerScriptTest() {
        Play();
        RunFrames(2);  // on the ground and running
    }
    // Lane changes and slides play this sound as well as jumps, so the count tells whether a
    // gesture was accepted or refused.
    int jumpSounds() const { return TimesPlayed("_jumpSound"); }
};

TEST_F(PlayerScriptTest, StartsInTheMiddleLaneWithTheSelectedModel) {
    EXPECT_EQ(runner().currentLane, 1);
    EXPECT_EQ(runner().previousLane, 1);
    EXPECT_EQ(runner().playerFBX, runner().players.at(0));
    EXPECT_TRUE(runner().players.at(0)->activeSelf());
    EXPECT_FALSE(runner().players.at(1)->activeSelf());
    EXPECT_TRUE(runner().controller->isGrounded());
}

TEST_F(PlayerScriptTest, RunsStraightAheadAtItsSpeedOnlyWhilePlaying) {
    const float z = position().z;
    RunSeconds(1.0);
    EXPECT_NEAR(position().z - z, 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(runner().speed, 50.0f);

    Game::gameState = Game::GameState::GameOver;
    const glm::vec3 stopped = position();
    RunSeconds(0.5);
    EXPECT_EQ(position(), stopped);
}

TEST_F(PlayerScriptTest, EdgeLanesRefuseTheSwipeOutwardsWithoutSound) {
    const struct {
        int lane;
        bool right;
    } cases[] = {{0, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lane);
        // Only the index is set and the body stays in the middle, so the refusal has to come from
        // currentLane.
        runner().currentLane = c.lane;
        const int sounds = jumpSounds();
        c.right ? runner().RightSwiped() : runner().LeftSwiped();
        EXPECT_EQ(runner().currentLane, c.lane);
        EXPECT_EQ(jumpSounds(), sounds);
    }
}

TEST_F(PlayerScriptTest, TwoQuickRightSwipesSlideSteadilyToTheRightLane) {
    runner().LeftSwiped();
    RunSeconds(0.5);
    ASSERT_FLOAT_EQ(position().x, -6.0f);

    runner().RightSwiped();
    runner().RightSwiped();
    EXPECT_EQ(runner().currentLane, 2);
    EXPECT_EQ(runner().previousLane, 1);
    // 0.2 s at 30 units per second covers 6 units, which puts the runner at x = 0, level with the
    // middle lane. The next 0.3 s would cover 9, but only 6 are left, so the slide must stop at 6.
    RunSeconds(0.2);
    EXPECT_NEAR(position().x, -6.0f + 30.0f * 0.2f, 1e-3f);  // 30 units per second, no stop at the middle
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(position().x, 6.0f);
    EXPECT_EQ(jumpSounds(), 3);
}

TEST_F(PlayerScriptTest, JumpRisesAndLandsWithTheRunClipBack) {
    runner().UpSwiped();
    EXPECT_EQ(jumpSounds(), 1);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Jump"));

    float top = 0.0f;
    int airborneFrames = 0;
    // The runner may still count as grounded just after the swipe, so the loop waits for a first
    // airborne frame before it takes ground contact as the landing. The 120 frames bound the wait
    // at two seconds.
    for (int i = 0; i < 120 && (airborneFrames == 0 || !runner().controller->isGrounded()); ++i) {
        RunFrames(1);
        top = std::max(top, position().y);
        airborneFrames += runner().controller->isGrounded() ? 0 : 1;
    }
    // 37 up against 120 down.
    EXPECT_NEAR(top, 6.0f, 0.4f);
    // Up and down take 2 * 37 / 120 = 0.62 s, and the top is 37 * 37 / 240 = 5.7. The tolerances
    // leave room for whole frames.
    EXPECT_NEAR(airborneFrames / 60.0f, 0.63f, 0.04f);
    RunFrames(1);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));
    EXPECT_FALSE(runner().hasJumpedFromGround);
}

TEST_F(PlayerScriptTest, TheThirdCharacterJumpsHigher) {
    SetCharacterOwned(2);
    manager().gameStats->SetPlayerSelect(2);
    runner().UpSwiped();
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        top = std::max(top, position().y);
    }
    // Under a gravity of 120 this height means a take-off speed of about 47.5, since 47.5 * 47.5 /
    // 240 = 9.4.
    EXPECT_NEAR(top, 9.4f, 0.4f);
}

TEST_F(PlayerScriptTest, AJumpInTheAirIsIgnoredButASlideDropsFast) {
    runner().UpSwiped();
    // By now the runner is about 37 * 0.15 - 60 * 0.15 * 0.15 = 4.2 up and still rising.
    RunSeconds(0.15);
    ASSERT_FALSE(runner().controller->isGrounded());
    runner().UpSwiped();
    EXPECT_EQ(jumpSounds(), 1);

    runner().DownSwiped();
    EXPECT_EQ(jumpSounds(), 2);
    EXPECT_TRUE(runner().isRolling);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Roll"));
    RunSeconds(0.15);
    EXPECT_TRUE(runner().controller->isGrounded());  // gravity 1000 brings it down at once
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Roll"));  // the landing does not restore the run clip

    RunSeconds(0.6);  // 0.75 s after the slide
    EXPECT_FALSE(runner().isRolling);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));
}

TEST_F(PlayerScriptTest, ARollRunsItsFullTimeThroughALaneChange) {
    runner().DownSwiped();
    RunSeconds(0.1);
    runner().RightSwiped();
    RunSeconds(0.5);  // past the lane change's own run clip, inside the roll
    EXPECT_TRUE(runner().isRolling) << "the lane change ended the roll";
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Roll"));
    EXPECT_EQ(runner().currentLane, 2);
    // Now 0.8 s after the slide began, past the end of the roll.
    RunSeconds(0.2);
    EXPECT_FALSE(runner().isRolling);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));
}

TEST_F(PlayerScriptTest, JetpackAllowsOnlyLaneChanges) {
    powers().isJetpackEnabled = true;
    runner().UpSwiped();
    runner().DownSwiped();
    EXPECT_EQ(jumpSounds(), 0);
    EXPECT_FALSE(runner().isRolling);
    runner().LeftSwiped();
    EXPECT_EQ(runner().currentLane, 0);
    EXPECT_EQ(jumpSounds(), 1);
}

TEST_F(PlayerScriptTest, ACrashedRunnerRefusesEveryGesture) {
    Game::gameState = Game::GameState::GameOver;
    runner().UpSwiped();
    runner().DownSwiped();
    runner().LeftSwiped();
    runner().RightSwiped();
    EXPECT_EQ(jumpSounds(), 0);
    EXPECT_EQ(runner().currentLane, 1);
}

TEST_F(PlayerScriptTest, LaneChangeOnTheGroundRestartsTheRunClip) {
    // The clip is started by hand without a slide, so isRolling stays false and nothing holds the
    // run clip back.
    clips(runner().playerFBX).Play("Roll");
    runner().RightSwiped();
    RunSeconds(0.1);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Roll"));
    RunSeconds(0.15);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));
}

class SpeedRampTest : public EngineFixture {};

TEST_F(SpeedRampTest, RampsASlowStartByAStepEverySecondUpToFifty) {
    content::RegisterScenes(engine);
    engine.LoadSceneNow("Game");
    PlayerScript::instance->tuning.startSpeed = 40.0f;  // before the runner's start
    RunFrames(1);
    // The first frame already adds one step of 0.05; ten more seconds add ten steps, 0.5 in all.
    EXPECT_FLOAT_EQ(PlayerScript::instance->speed, 40.05f);
    RunSeconds(10.0);
    EXPECT_NEAR(PlayerScript::instance->speed, 40.55f, 1e-3f);
}

class TimeBodyTest : public GameSceneFixture {
protected:
    TimeBodyTest() {
        Play();
        // The recorder takes points while this flag is true; the recording test sets it to false
        // to stop it.
        HudController::onPause = true;
    }
    TimeBody& body() { return *runner().GetComponent<TimeBody>(); }

    // Runs a full record at the pace `tried`, hits and rewinds as the tutorial does; returns
    // where the hit was.
    float Miss(float tried) {
        engine::Time::SetTimeScale(tried);
        // Dividing by the pace gives 2.5 s of game time at any pace, for example 5 s of frames at
        // 0.5. That is more than the two seconds the record holds.
        RunSeconds(2.5 / static_cast<double>(tried));
        const float hit = position().z;
        runner().speed = 0.0f;
        body().isRewinding = true;
        RunSeconds(0.1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
        EXPECT_LT(position().z, hit);
        // The frame limit makes a rewind that never ends fail the check below instead of hanging
        // the test.
        for (int i = 0; i < 200 && body().isRewinding; ++i) RunFrames(1);
        EXPECT_FALSE(body().isRewinding);
        return hit;
    }

    void RunUntilAt(float z) {
        for (int i = 0; i < 2000 && position().z < z; ++i) RunFrames(1);
        ASSERT_GE(position().z, z);
    }
};

TEST_F(TimeBodyTest, RecordsTwoSecondsOfPhysicsSteps) {
    RunSeconds(3.0);
    EXPECT_EQ(body().pointsInTime.size(), 101u);  // 2 s / 0.02 s, plus the newest
    // The newest point is the last physics step, at most two frames back.
    EXPECT_NEAR(body().pointsInTime.front().position.z, position().z, 50.0f * 2.0f / 60.0f + 1e-3f);

    HudController::onPause = false;  // paused: nothing is recorded
    body().pointsInTime.clear();
    RunSeconds(0.5);
    EXPECT_TRUE(body().pointsInTime.empty());
}

TEST_F(TimeBodyTest, RewindCarriesTheRunnerBackThenReplaysTheMissSlowerUntilPastIt) {
    // Half the pace of the missed try, no slower than 0.4 unless the try itself was.
    const struct {
        float tried;
        float replay;
    } cases[] = {{1.0f, 0.5f}, {0.5f, 0.4f}, {0.3f, 0.3f}};
    // Half of 1.0 is 0.5. Half of 0.5 is 0.25, raised to the floor of 0.4. Half of 0.3 is 0.15,
    // but the floor may not exceed the try itself, so it stays at 0.3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tried);
        const float hit = Miss(c.tried);
        const float speed = runner().speed;
        ASSERT_GT(speed, 0.0f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.replay);
        EXPECT_NEAR(hit - position().z, 2.0f * speed, 2.0f) << "two seconds of running back";
        const float z = position().z;
        RunSeconds(1.0);
        EXPECT_NEAR(position().z - z, c.replay * speed, 1.0f);
        // Slow until the row the hit came from is behind the runner.
        const float past = hit + RetryPace::kPastTheHitSeconds * speed;
        // A frame at full pace moves the runner 50 / 60 = 0.83 units, so a margin of 2 keeps each
        // check clearly on its side of the point.
        RunUntilAt(past - 2.0f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.replay);
        RunUntilAt(past + 2.0f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.tried);
    }
}

TEST_F(TimeBodyTest, ALessonsPaceDuringTheSlowReplayFollowsItAndAResumeEndsIt) {
    const float hit = Miss(0.5f);
    const float past = hit + RetryPace::kPastTheHitSeconds * runner().speed;
    body().retryPace.SetTrackPace(1.0f);  // the lesson's hide trigger
    RunFrames(3);
    // The new pace is kept for later: the replay stays at 0.4 until the hit is passed, then goes
    // to 1.0 and not back to the 0.5 of the try.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    RunUntilAt(past + 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    Miss(0.5f);
    engine::Time::SetTimeScale(1.0f);  // what a resume does
    RunSeconds(0.5);
    EXPECT_FALSE(body().retryPace.slowed());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
