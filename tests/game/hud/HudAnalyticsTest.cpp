/*
 * Checks which analytics events a run sends and in what order. A recorder serves as the analytics
 * service and keeps the names; each test works the HUD through its buttons or its methods and
 * compares the whole list so far, so a missing, extra or misplaced event fails.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using Names = std::vector<std::string>;

class HudAnalytics : public HudFixture {
protected:
    HudAnalytics() {
        engine.Provide<engine::AnalyticsService>(analytics);
        prefs.SetInt("Tutorial", 1);
        // A crash would end the run in the middle of a test, so hurdles must not count before
        // BeginRun is called.
        PlayerCollisionDetector::hurdlesIgnored = true;
    }

    Names Sent() const { return analytics.names(); }

    engine::AnalyticsRecorder& analytics = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>());
};

TEST_F(HudAnalytics, PauseAndHomeAreSentAfterTheRunStartedAndTheMainMenuSendsHomeWhenItShowsAgain) {
    EXPECT_EQ(Sent(), Names{}) << "the main menu of the first load is no run";
    BeginRun();
    EXPECT_EQ(Sent(), Names{"GamePlayStarted"});
    RunUntilPlaying();
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(Press("HomeButton"));
    EXPECT_EQ(Sent(), (Names{"GamePlayStarted", "Paused", "HomeClickedGamePlay"}));
    // Home leads back to the main menu only after a while; its own event is absent from the list
    // above and joins it once the menu shows.
    RunSeconds(6.0);
    ASSERT_EQ(manager().currentState, ScreenState::MainMenu);
    EXPECT_EQ(Sent(), (Names{"GamePlayStarted", "Paused", "HomeClickedGamePlay", "Home"}));
}

TEST_F(HudAnalytics, RestartIsSentAndTheNextRunStartsWithItsOwnStartEvent) {
    BeginRun();
    RunUntilPlaying();
    ASSERT_TRUE(Press("PauseButton"));
    hud().ResumeCallBack();
    RunSeconds(HudController::kResumeSeconds + 1.1);  // the pause button reacts again a second after the count
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(Press("RestartButton"));
    ASSERT_TRUE(Press("NoThanksButton"));
    EXPECT_EQ(Sent(), (Names{"GamePlayStarted", "Paused", "Paused", "Restart"})) << "resuming sends nothing";
    RunSeconds(5.2);
    ASSERT_EQ(manager().currentState, ScreenState::HUDController);
    EXPECT_EQ(Sent(), (Names{"GamePlayStarted", "Paused", "Paused", "Restart", "Home", "GamePlayStarted"}))
        << "the reloaded scene shows its main menu before the run takes over";
}

TEST_F(HudAnalytics, EveryTutorialPictureShownIsSent) {
    BeginRun();
    RunUntilPlaying();
    const std::size_t pictures = hud().tutorialImages.size();
    // At least two pictures, so that a repeated event is really put to the test.
    ASSERT_GE(pictures, 2u);
    for (std::size_t i = 0; i < pictures; ++i) {
        hud().Tutorial(static_cast<int>(i));
        hud().DeactiveTutorialImages(static_cast<int>(i));
    }
    Names expected{"GamePlayStarted"};
    // Every picture sends the same name, without its index: three pictures would make a list of
    // four entries, the start event included.
    expected.insert(expected.end(), pictures, "TutorialGamePlay");
    EXPECT_EQ(Sent(), expected);
}

}  // namespace
