/*
 * Checks that the camera keeps the runner visible between the HUD's upper and lower widgets, and
 * that it does not end up inside a train. Points in the world are projected to pixels with the
 * renderer's own matrices and compared with widget edges after the HUD has been laid out for a
 * screen size. The jump test does this frame by frame, with and without the banner's band, in the
 * tutorial and in a normal run. The train test moves the runner into a train on the unicorn and
 * checks the camera against its colliders.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ads/HouseAdPresenter.h"
#include "content/track/Hurdles.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/support/Apart.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The HUD's widgets above the runner and below it.
const std::vector<std::string> kTopWidgets{"PauseButton", "ScorePanel", "CoinPanel", "UnicornBadge", "WordPanel"};
// Widgets that are not shown are skipped when the edge is measured, so the list can name ones that
// never appear together.
const std::vector<std::string> kBottomWidgets{"TutorialJump",  "TutorialRoll",     "TutorialLanes",
                                              "TutorialDoubleTap", "HighScoreNotice", "MagnetBanner",
                                              "DoubleCoinsBanner", "DoubleScoreBanner", "DoubleTapHint",
                                              "LetterPopUp"};

// Where on screen the runner is, against the HUD laid out on each phone screen, with and
// without the banner's band at the bottom.
class CameraFraming : public HudFixture {
protected:
    // The height on screen, in pixels from the bottom, of a point as the renderer projects it.
    static float ScreenY(const engine::Camera& camera, glm::vec2 screen, const glm::vec3& point) {
        // Dividing by w gives a height from -1 at the bottom to 1 at the top, which is then scaled
        // to pixels: 0.5 on a screen 2000 high becomes 1500.
        const glm::vec4 clip = engine::RenderSystem::ProjectionMatrix(camera, screen.x / screen.y) *
                               engine::RenderSystem::ViewMatrix(camera) * glm::vec4(point, 1.0f);
        return (clip.y / clip.w + 1.0f) * 0.5f * screen.y;
    }

    // The lowest edge of the shown widgets of the list, or the highest one.
    float Edge(const std::vector<std::string>& names, bool lowest) {
        // Starts beyond any screen, so the first shown widget replaces it. With none shown the
        // value stays at 1e9 or -1e9, and callers have to allow for that.
        float edge = lowest ? 1e9f : -1e9f;
        for (const std::string& name : names) {
            const Ref<GameObject> widget = Widget(name);
            if (!widget || !widget->activeInHierarchy()) continue;
            const engine::UiRect rect = widget->GetComponent<engine::RectTransform>()->rect();
            edge = lowest ? std::min(edge, rect.min.y) : std::max(edge, rect.max.y);
        }
        return edge;
    }

    // The whole runner between the bands on every screen, with the banner and without.
    void ExpectRunnerInView(const std::string& when) {
        const engine::Camera& camera = *engine::Camera::main();
        const glm::vec3 feet = runner().transform().position();
        // The runner is taken as 2 units tall, measured up from the position at his feet.
        const glm::vec3 head = feet + glm::vec3(0.0f, 2.0f, 0.0f);
        for (const float banner : {0.0f, content::HouseAdPresenter::kBannerShare}) {
            // The band is reserved before Layout, so the widgets are placed with the banner taken
            // into account.
            ui.ReserveBand(0.0f, banner);
            for (const glm::vec2 screen : kPhoneScreens) {
                ui.Layout(screen);
                // Whichever reaches higher hides the feet. With no lower widget shown the edge is
                // -1e9 and the banner's top, or 0 without a banner, decides.
                const float below = std::max(Edge(kBottomWidgets, false), banner * screen.y);
                const float above = Edge(kTopWidgets, true);
                // Without this check an empty top list would leave the limit at 1e9, and the head
                // test below would pass without testing anything.
                ASSERT_LT(above, screen.y) << "no counters shown";
                EXPECT_GE(ScreenY(camera, screen, feet), below)
                    << when << ", feet hidden at " << screen.x << " wide, banner " << banner << ", runner at " << feet.y;
                EXPECT_LE(ScreenY(camera, screen, head), above)
                    << when << ", head hidden at " << screen.x << " wide, banner " << banner << ", runner at " << feet.y;
            }
        }
        // Later frames should run without the band of the last pass.
        ui.ReserveBand(0.0f, 0.0f);
    }

    void PressUp() {
        input->KeyDown(engine::Key::Up);
        // The key is held over one frame so that the game's input update sees it go down.
        RunFrames(1);
        input->KeyUp(engine::Key::Up);
    }

    // A jump through the real keys, watched every frame until a while after the landing.
    void JumpWatched(const std::string& what) {
        PressUp();
        bool rose = false;
        bool landed = false;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            // The runner is grounded before he takes off, so a landing counts only once he has
            // been above 1.0. Both flags stay set, and the watch goes on after the landing, when
            // the camera may still be moving.
            rose = rose || runner().transform().position().y > 1.0f;
            landed = landed || (rose && runner().controller->isGrounded());
            ExpectRunnerInView(what + (landed ? ", after the landing" : ", in the air"));
        }
        EXPECT_TRUE(landed);
    }
};

TEST_F(CameraFraming, TheRunnerStaysBetweenTheHudBandsOverAJumpAndItsLanding) {
    // On the tutorial, with the first picture at the bottom, and in a normal run with a notice.
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "normal run");
        // Stored before BeginRun, since the run chooses between tutorial and normal play from it;
        // 0 means the tutorial is still to be played.
        prefs.SetInt("Tutorial", tutorial ? 0 : 1);
        // A crash into a hurdle would end the run in the middle of the watched jump.
        PlayerCollisionDetector::hurdlesIgnored = true;
        BeginRun();
        RunUntilPlaying();
        if (tutorial) {
            const Ref<GameObject> picture = Widget("TutorialJump");
            // The picture appears some way into the tutorial, so the wait is bounded at 1200
            // frames and the assertion after it reports a picture that never came.
            for (int frame = 0; frame < 1200 && !picture->activeSelf(); ++frame) RunFrames(1);
            ASSERT_TRUE(picture->activeSelf());
        } else {
            // Switched on by hand, so that the normal run also has a notice at the bottom to keep
            // clear of.
            hud().doubleTapGamePlayIcon->SetActive(true);
        }
        RunFrames(30);
        ExpectRunnerInView("running");
        JumpWatched("a jump");
        // Loads the scene again so the second pass does not start from the first one's run.
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(CameraFraming, TheCameraStaysOutOfATrainTheUnicornRunsInto) {
    prefs.SetInt("Tutorial", 1);
    BeginRun();
    RunUntilPlaying();
    // One unicorn has to be owned before the double tap can start its power.
    manager().gameStats->SetUnicornPurchase(1);
    manager().UnicornActiveOnDoubleTap();
    ASSERT_TRUE(PlayerPowerManager::instance->isUnicornRunPower);
    const glm::vec3 ahead = runner().transform().position() + glm::vec3(0.0f, 0.0f, 30.0f);
    GameObject& train = engine.Instantiate(content::RedTrains(content::Theme::Fernhollow).at(0), ahead);
    std::vector<Ref<engine::Collider>> boxes;
    // Held in a std::function because the lambda calls itself for each child, which it does
    // through the captured name.
    const std::function<void(GameObject&)> collect = [&](GameObject& at) {
        for (const Ref<engine::Collider>& c : at.GetComponents<engine::Collider>()) boxes.push_back(c);
        for (engine::Transform* child : at.transform().children()) collect(child->gameObject());
    };
    collect(train);
    ASSERT_FALSE(boxes.empty());
    const engine::Camera& camera = *engine::Camera::main();
    const auto inside = [](const engine::Bounds& box, const glm::vec3& at) {
        // Strict on all three axes, so a point lying exactly on a face counts as outside.
        return glm::all(glm::greaterThan(at, box.min())) && glm::all(glm::lessThan(at, box.max()));
    };
    bool absorbed = false;
    // Stops at the first failure, which would otherwise be repeated for many of the 150 frames.
    for (int frame = 0; frame < 150 && !HasFailure(); ++frame) {
        RunFrames(1);
        // The power going off is the sign that the unicorn took the hit. The flag stays set from
        // then on, even if the power were to return.
        absorbed = absorbed || !PlayerPowerManager::instance->isUnicornRunPower;
        const glm::vec3 middle = runner().transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
        for (const Ref<engine::Collider>& box : boxes) {
            // The box is widened by the near clip distance because surfaces closer than that are
            // cut away: a camera just outside the wall would still look into the train.
            EXPECT_FALSE(inside(box->bounds().Expanded(camera.nearClipPlane), camera.transform().position()))
                << "camera in " << box->gameObject().name() << " at frame " << frame;
            if (box->CompareTag("Train")) {
                // The point tested is 1 unit above the feet, the middle of a runner 2 units tall.
                EXPECT_FALSE(inside(box->bounds(), middle)) << "runner hidden in the car at frame " << frame;
            }
        }
        // The framing is checked from the hit onwards, where the runner is carried over the train
        // and the camera has to follow.
        if (absorbed) ExpectRunnerInView("over the train");
    }
    EXPECT_TRUE(absorbed) << "the unicorn took no hit";
    // The hit costs the unicorn, not the run.
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
}

}  // namespace
