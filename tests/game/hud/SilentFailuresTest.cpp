/*
 * Provokes two failures the game survives and checks that the log names them. A small template
 * adds a log search to either fixture: one with a full run and HUD, one with the bare engine,
 * where a lesson finds no HUD.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/hud/HudFixture.h"

namespace {

// A failure the game gets over still leaves a line that says what failed and why.
template <class Fixture>
class Logging : public Fixture {
protected:
    // Looks for the text anywhere within a line. The base class is a template parameter, so its
    // log is reachable only through this->.
    bool Logged(const std::string& part) const {
        const auto& lines = this->log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};
using SilentFailures = Logging<HudFixture>;
using SilentLessonFailures = Logging<EngineFixture>;

TEST_F(SilentFailures, ARestartThatCannotKeepTheBestScoreSaysSo) {
    content::StartRun();
    RunUntilPlaying();
    engine::Destroy(GamePlayGUI::Instance()->gameObject());
    // Lets the destruction take effect before the button's handler looks for the object.
    RunFrames(1);
    hud().OnNoButtonClicked();
    EXPECT_TRUE(Logged("the best score was not saved")) << "a warning names the lost save";
    EXPECT_TRUE(Logged("GamePlayGUI")) << "and what was missing";
}

// No HUD to show the picture on.
TEST_F(SilentLessonFailures, ALessonThatCannotShowSaysWhichAndWhy) {
    engine::GameObject& lesson = engine.CreateObject("lesson under test");
    lesson.transform().SetPosition({0.0f, 1.0f, 5000.0f});
    lesson.AddComponent<engine::BoxCollider>().SetTrigger(true);
    lesson.AddComponent<Tutorial>().deactive = true;
    // Stands at the lesson's own place, so the contact comes from the physics within three frames
    // and is not sent by hand.
    engine::GameObject& player = engine.CreateObject("player");
    player.SetTag("Player");
    player.transform().SetPosition({0.0f, 0.0f, 5000.0f});
    player.AddComponent<engine::CharacterController>();
    RunFrames(3);
    EXPECT_TRUE(Logged("lesson under test could not show")) << "a warning names the lesson";
}

}  // namespace
