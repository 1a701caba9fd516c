/*
 * Checks the board that slides in when a run is paused and slides away when a button is pressed.
 * Each test brings a run into play and pauses it, by the button or by the window losing focus,
 * then steps through the slide and compares the board's position with the screen's own constants.
 * The slide is sampled in each frame because its easing goes beyond the end points, which the
 * final position alone can't show. The HUD's freeze and resume count run alongside, so waits here
 * have to fit both.
 */
#include "game/screens/run/PauseScreenScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/flow/Game.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::Ref;

class PauseBoard : public HudFixture {
protected:
    void Pause() {
        prefs.SetInt("Tutorial", 1);
        PlayerCollisionDetector::hurdlesIgnored = true;
        BeginRun();
        RunUntilPlaying();
        RunSeconds(1.0);
        ASSERT_TRUE(Press("PauseButton"));
        // Taken only after the press, because no board exists until a run is paused.
        board = PauseScreenScript::instance;
        ASSERT_TRUE(board);
    }

    // Local to the parent that the camera carries, so the camera's own movement does not show in
    // it.
    glm::vec3 At() const { return board->transform().localPosition(); }

    // Runs the slide, noting how far it went past its target on the way.
    struct Slide {
        // Both extremes start at the board's position before the slide, so they also cover its
        // starting point.
        float leastX;
        float mostX;
    };
    Slide RunSlide(double seconds) {
        Slide slide{At().x, At().x};
        // Adding 0.5 rounds to the nearest frame: a product of 41.9999 gives 42 frames, where
        // plain truncation would give 41.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            RunFrames(1);
            slide.leastX = std::min(slide.leastX, At().x);
            slide.mostX = std::max(slide.mostX, At().x);
        }
        return slide;
    }

    // Turns false once the board is destroyed, which is how its removal is checked.
    Ref<PauseScreenScript> board;
};

TEST_F(PauseBoard, PausingBringsTheBoardInFromTheRightWithAnOvershootInFrontOfTheCamera) {
    Pause();
    const engine::Transform& camera = gameplay().mainCamera->transform();
    ASSERT_TRUE(board->transform().parent());
    // The camera is the grandparent: one object sits between it and the board.
    EXPECT_EQ(&board->transform().parent()->parent()->gameObject(), &camera.gameObject()) << "carried by the camera";
    EXPECT_GT(At().x, -20.0f) << "it starts from the entry on the right";

    const Slide slide = RunSlide(PauseScreenScript::kSlideSeconds);
    EXPECT_EQ(At(), PauseScreenScript::kShown);
    // The board comes from larger x, so overshooting means going at least one unit below the shown
    // x before it settles.
    EXPECT_LT(slide.leastX, PauseScreenScript::kShown.x - 1.0f) << "back easing overshoots, then settles";
    const glm::vec3 ahead = board->transform().position() - camera.position();
    // The dot product with the camera's forward direction gives the distance ahead of it, however
    // the camera is turned.
    EXPECT_GT(glm::dot(ahead, camera.rotation() * glm::vec3(0, 0, 1)), 5.0f) << "in front of the camera";

    RunSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(At(), PauseScreenScript::kShown) << "it stays while the run is frozen";
}

TEST_F(PauseBoard, AWindowThatLosesFocusMidRunPausesItUntilResume) {
    prefs.SetInt("Tutorial", 1);
    PlayerCollisionDetector::hurdlesIgnored = true;
    BeginRun();
    engine.SendApplicationPause(true);  // during the countdown there is nothing to pause
    engine.SendApplicationPause(false);
    EXPECT_FALSE(PauseScreenScript::instance);
    RunUntilPlaying();
    RunSeconds(1.0);

    engine.SendApplicationPause(true);
    ASSERT_TRUE(PauseScreenScript::instance) << "losing focus did not pause the run";
    EXPECT_TRUE(hud().pausePanel->activeSelf());
    // Longer than the one-second delay, so time has stopped before the window comes back.
    RunSeconds(1.2);
    engine.SendApplicationPause(false);
    RunSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "coming back resumed without the player";
    EXPECT_EQ(runner().speed, 0.0f);
    ASSERT_TRUE(Press("ResumeButton"));
    RunSeconds(HudController::kResumeSeconds + 0.1);
    EXPECT_GT(runner().speed, 0.0f);
}

TEST_F(PauseBoard, EachButtonSlidesTheBoardAwayDoesItsJobAndRemovesTheBoardASecondLater) {
    const struct {
        const char* button;
        const char* then;  // pressed straight after, or nullptr
        glm::vec3 target;
        bool resumes;
    } cases[] = {
        {"ResumeButton", nullptr, PauseScreenScript::kSentBack, true},
        {"RestartButton", "NoThanksButton", PauseScreenScript::kLeft, false},
        {"HomeButton", nullptr, PauseScreenScript::kLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Pause();
        RunSeconds(1.0);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        const float pausedSpeed = runner().speed;
        ASSERT_TRUE(Press(c.button));
        // Restart first puts up the double-coins offer and leaves the run only once that is
        // declined.
        if (c.then) {
            ASSERT_TRUE(Press(c.then));
        }
        // Resuming holds the world still through its count, while the board goes.
        EXPECT_EQ(engine::Time::timeScale(), c.resumes ? 0.0f : 1.0f);
        EXPECT_EQ(hud().Loading->activeSelf(), !c.resumes);
        const Slide slide = RunSlide(PauseScreenScript::kSlideSeconds);
        EXPECT_EQ(At(), c.target);
        // Back easing in: it first moves the other way, then goes.
        const float shownX = PauseScreenScript::kShown.x;
        // The side of the target decides which extreme to look at: a board leaving to the right
        // first dips left, and one leaving to the left first dips right.
        if (c.target.x > shownX) {
            EXPECT_LT(slide.leastX, shownX - 0.3f);
        } else {
            EXPECT_GT(slide.mostX, shownX + 0.3f);
        }
        ASSERT_TRUE(board) << "removed only after the slide";
        if (c.resumes) {
            // The slide has already used part of the resume count, so only the rest is waited for,
            // plus 0.05 s to get past its end.
            RunSeconds(HudController::kResumeSeconds - PauseScreenScript::kSlideSeconds + 0.05);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            EXPECT_EQ(Game::gameState, Game::GameState::Playing);
            EXPECT_GT(runner().speed, pausedSpeed) << "the runner sets off again";
            EXPECT_FALSE(hud().pausePanel->activeSelf());
        }
        RunSeconds(c.resumes ? 1.0 : 0.2);
        EXPECT_FALSE(board);
        // Home reloads the scene; the others go on with this one.
        RunSeconds(6.0);
    }
}

}  // namespace
