/*
 * Triggers the runner's actions in the game scene and watches which effects answer: dust, speed
 * lines, trail and camera shake. Each action runs with normal and with reduced motion, and the
 * scene must calm down in between because all cases share it. A second test follows the camera's
 * height through a shake.
 */
#include "content/scenes/RunnerEffects.h"

#include <functional>
#include <string>

#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/screens/menus/SettingsScreen.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

class RunnerEffectsTest : public GameSceneFixture {
protected:
    // Starts a run and lets half a second pass, so that effects of the start itself do not leak
    // into the first case.
    RunnerEffectsTest() {
        manager().currentState = GameManager::GameState::HUDController;
        Play();
        RunSeconds(0.5);
    }

    content::RunnerEffects& effects() { return *engine.FindObjectOfType<content::RunnerEffects>(); }
    // Dust is made of child puffs, so it shows as soon as one of them is active in the hierarchy.
    bool DustShows() {
        for (engine::Transform* puff : effects().dust->transform().children()) {
            if (puff->gameObject().activeInHierarchy()) return true;
        }
        return false;
    }
};

struct Case {
    const char* action;
    std::function<void()> act;
    // What is expected with full motion; with reduced motion each expectation becomes false.
    bool dust, speedLines, trail, shake;
};

// Each action with its effects, and the same action with reduced motion, which shows none.
TEST_F(RunnerEffectsTest, EachActionShowsItsEffectsUnlessMotionIsReduced) {
    const Case cases[] = {
        {"lane change", [this] { runner().RightSwiped(); }, true, false, false, false},
        {"jetpack", [this] { powers().isJetpackEnabled = true; }, false, true, true, false},
        {"unicorn run", [this] { powers().isUnicornRunPower = true; }, false, true, false, false},
        {"crash", [this] { engine.FindObjectOfType<PlayerCollisionDetector>()->hitHurdle.Invoke("Train"); }, false,
         false, false, true},
    };
    for (bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.action) + (reduced ? " with reduced motion" : ""));
            // Written before the action, so the setting is in place when the effect would begin.
            prefs.SetInt(SettingsScreen::kReducedMotionKey, reduced ? 1 : 0);
            c.act();
            // The effects are checked after a few frames, not right after the action, which has
            // only changed state so far.
            RunFrames(3);
            EXPECT_EQ(DustShows(), c.dust && !reduced);
            EXPECT_EQ(effects().speedLines->activeSelf(), c.speedLines && !reduced);
            EXPECT_EQ(effects().trail->activeSelf(), c.trail && !reduced);
            EXPECT_EQ(effects().shaking(), c.shake && !reduced);
            // Back to a plain run before the next case.
            powers().isJetpackEnabled = powers().isUnicornRunPower = false;
            RunSeconds(1.0);
            EXPECT_FALSE(DustShows()) << "the dust settles";
            EXPECT_FALSE(effects().shaking()) << "the shake is short";
            EXPECT_FALSE(effects().speedLines->activeSelf());
        }
    }
}

// The shake moves the camera from where the follow put it and leaves it there once over.
TEST_F(RunnerEffectsTest, AShakeMovesTheCameraAwayFromItsFollowAndThenLetsItBe) {
    engine::Transform& camera = *effects().camera;
    RunFrames(1);
    // Taken after a frame has run, so the follow has placed the camera.
    const float steadyY = camera.position().y;
    engine.FindObjectOfType<PlayerCollisionDetector>()->hitHurdle.Invoke("Train");
    float furthest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        // Keeps the largest distance over ten frames, since in a single frame the shake may be
        // passing close to its centre.
        furthest = std::max(furthest, std::abs(camera.position().y - steadyY));
    }
    EXPECT_GT(furthest, 0.05f);
    RunSeconds(1.0);
    EXPECT_NEAR(camera.position().y, steadyY, 1e-3f);
}

}  // namespace
