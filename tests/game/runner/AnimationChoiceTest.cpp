/*
 * Checks which model and clip the runner shows when a roll ends or the unicorn power stops. The
 * fixture starts a run, puts the runner into a roll and turns the controller, so each test begins
 * with a state that PlayRunAnimation has to clear or leave. The tests then set the power flags or
 * the game state directly, call the controller, and read the active model, the playing clips and
 * the rotation.
 */
#include "engine/core/Engine.h"
#include "game/runner/PlayerAnimationController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Image.h"
#include "game/flow/MenuManager.h"
#include "game/screens/run/HudController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

class AnimationChoiceTest : public GameSceneFixture {
protected:
    AnimationChoiceTest() {
        Play();
        RunFrames(2);
        runner().DownSwiped();  // rolling, with the controller turned a little
        // The turn of 0.3 radians is a marker: it shows whether the controller put its rotation
        // back.
        controller().transform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    }
    PlayerAnimationController& controller() { return *PlayerAnimationController::instance; }
    bool unicornShown() { return runner().unicornFBX->activeSelf(); }
    // Compares exactly with the identity, given w first. That works because a reset puts the
    // identity back as it is, with no rounding on the way.
    bool turned() { return controller().transform().localRotation() != glm::quat(1, 0, 0, 0); }
};

// One row per combination of the two powers, with the outcome beside it; the name becomes the
// test's suffix, so it must be unique and hold only letters and digits.
struct Powers {
    const char* name;
    bool unicornRun;
    bool jetpack;
    // What the runner shows afterwards.
    bool unicornModel;
    // The clip on the runner's own model, even while that model is hidden.
    const char* runnerClip;
    bool stillTurned;
};

class AnimationChoiceByPowers : public AnimationChoiceTest, public ::testing::WithParamInterface<Powers> {};

TEST_P(AnimationChoiceByPowers, BackToRunningShowsTheClipOfThePowersOn) {
    const Powers& p = GetParam();
    // The flags are set by hand, without activating the powers, so nothing but PlayRunAnimation
    // changes the models.
    powers().isUnicornRunPower = p.unicornRun;
    powers().isJetpackEnabled = p.jetpack;
    controller().PlayRunAnimation();

    EXPECT_FALSE(runner().isRolling);
    EXPECT_EQ(unicornShown(), p.unicornModel);
    EXPECT_EQ(runner().playerFBX->activeSelf(), !p.unicornModel);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying(p.runnerClip)) << clips(runner().playerFBX).currentClip();
    EXPECT_EQ(turned(), p.stillTurned);
    if (p.unicornModel) {
        EXPECT_TRUE(clips(runner().unicornFBX).IsPlaying("UnicornRuns"));
        for (const auto& rider : runner().unicornGirls) EXPECT_TRUE(clips(rider).IsPlaying("Flying"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , AnimationChoiceByPowers,
    ::testing::Values(Powers{"None", false, false, false, "Run", false},
                      // The runner model is hidden under the unicorn, still in its roll.
                      Powers{"UnicornRun", true, false, true, "Roll", false},
                      Powers{"Jetpack", false, true, false, "Flying", true},
                      // Both at once: nothing but the end of the roll.
                      Powers{"UnicornRunAndJetpack", true, true, false, "Roll", true}),
    [](const auto& powersOn) { return std::string(powersOn.param.name); });

TEST_F(AnimationChoiceTest, ARollEndingOutsideTheRunOnlyClearsTheRoll) {
    // Outside Playing the method ends the roll flag but leaves the clip and the turn alone, so a
    // game over scene is not replaced by running.
    Game::gameState = Game::GameState::GameOver;
    controller().PlayRunAnimation();
    EXPECT_FALSE(runner().isRolling);
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Roll"));
    EXPECT_TRUE(turned());
}

TEST_F(AnimationChoiceTest, BackFromTheUnicornUnlessTheControllerIsFlying) {
    MenuManager::Instance()->PushMenu(ScreenState::HUDController);
    powers().isUnicornRunPower = true;
    controller().PlayRunAnimation();
    // A partly empty bar, so the refill to 1.0 at the end can be seen.
    HudController::Instance()->doubleTapPowerBar->SetFillAmount(0.25f);

    // This Animation sits on the controller's own object, apart from those on the models.
    // OnUnicornRunDisable looks at this one to decide whether the runner is flying.
    auto& own = controller().gameObject().AddComponent<engine::Animation>();
    auto flying = std::make_shared<engine::AnimationClip>();
    flying->name = "Flying";
    flying->length = 1.0f;
    own.AddClip(flying);
    own.Play("Flying");
    // While Flying plays here the call leaves the unicorn in place; after Stop the same call
    // brings the runner back.
    controller().OnUnicornRunDisable();
    EXPECT_TRUE(unicornShown());

    own.Stop();
    controller().OnUnicornRunDisable();
    EXPECT_FALSE(unicornShown());
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));
    EXPECT_FLOAT_EQ(HudController::Instance()->doubleTapPowerBar->fillAmount(), 1.0f);
}

}  // namespace
