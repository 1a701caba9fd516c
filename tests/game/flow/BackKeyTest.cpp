/*
 * Presses Escape through the input system and checks where the game ends up: back on the main
 * menu, at the exit popup, or paused and resumed in a run. The test of button names checks which
 * buttons the key may stand for, and the others check the result on real screens. Waits follow
 * many presses because popups, the side menu and the resume countdown take time to finish.
 */
#include "engine/core/Engine.h"
#include "game/flow/BackKey.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/ExitMenuScript.h"
#include "game/screens/run/HudController.h"
#include "tests/game/screens/MainMenuFixture.h"

namespace {

using State = ScreenState;

class BackKeyTest : public MainMenuFixture {
protected:
    // The release gets a frame of its own, so two calls in a row are two presses and not one held
    // key.
    void Back() {
        input->KeyDown(engine::Key::Escape);
        RunFrames(1);
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
    }
    BackKeyTest() { engine.Provide(quit); }
    std::vector<State> Stack() { return menus().navigationStates(); }
    // Asks both records, the game's current state and the top of the navigation stack, which must
    // never be empty here. A popup left open would still be on top of the stack.
    bool OnTheMainMenu() { return game().currentState == State::MainMenu && Stack().back() == State::MainMenu; }

    ApplicationQuit quit;
};

TEST(BackKeyNames, WaysOutTakeTheKeyAndOtherButtonsDoNot) {
    // PauseButton is in this list because the key pauses a run in the same way as it leaves a
    // screen.
    for (const char* name : {"BackButton", "MissionsCloseButton", "AdCloseButton", "ExitNoButton", "RateUsNoButton",
                             "LoadingNoThanksButton", "No2xButton", "ResumeButton", "PauseButton"}) {
        EXPECT_TRUE(BackKey::IsBackButton(name)) << name;
    }
    // Names must match as a whole: BackButtonLabel begins with an accepted name and is still
    // refused.
    for (const char* name : {"PlayButton", "ExitYesButton", "HomeButton", "RestartButton", "MenuButton",
                             "NotAButtonName", "BackButtonLabel"}) {
        EXPECT_FALSE(BackKey::IsBackButton(name)) << name;
    }
}

TEST_F(BackKeyTest, EverySubScreenAndPopupOfTheMainMenuClosesBackToIt) {
    struct Case {
        const char* opener;
        State opened;  // the state on top while it shows
    };
    // All five share one loaded scene, so each must close fully before the next opener can be
    // pressed.
    const Case cases[] = {{"StoreButton", State::STORE},
                          {"CharactersButton", State::CharacterSelection},
                          {"MissionsButton", State::MissionsPanel},
                          {"DailyChallengeButton", State::DailyChallengePannel},
                          {"UnicornButton", State::DOUBLETAPPOPUP}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        ASSERT_TRUE(Press(c.opener));
        RunSeconds(0.5);
        // Stops here if nothing opened, since the key would then ask to leave the game instead.
        ASSERT_EQ(Stack().back(), c.opened);
        Back();
        RunSeconds(1.2);  // some popups play their closing clip first
        EXPECT_TRUE(OnTheMainMenu());
    }
}

TEST_F(BackKeyTest, OnTheMainMenuItClosesTheSideMenuFirstThenAsksToLeaveAndAgainStays) {
    Load();
    ASSERT_TRUE(Press("MenuButton"));
    RunSeconds(0.4);
    ASSERT_TRUE(menu().sideMenuOpen());
    Back();
    EXPECT_FALSE(menu().sideMenuOpen());
    EXPECT_TRUE(OnTheMainMenu());
    RunSeconds(0.4);
    Back();
    ASSERT_EQ(Stack(), (std::vector<State>{State::MainMenu, State::ExitPopUp}));
    Back();  // "Stay"
    RunSeconds(1.2);
    EXPECT_TRUE(OnTheMainMenu());
    EXPECT_FALSE(quit.requested);
}

TEST_F(BackKeyTest, DuringARunItPausesAndOnThePausePanelItResumes) {
    Load();
    ASSERT_TRUE(Press("PlayButton"));
    Back();  // declines the double-coins offer
    RunSeconds(4.0);
    ASSERT_EQ(game().currentState, State::HUDController);
    HudController& hud = *HudController::Instance();
    // Kept to show that resuming brings back exactly this speed, not a fresh starting one.
    const float speed = PlayerScript::instance->speed;
    ASSERT_GT(speed, 0.0f);
    Back();
    EXPECT_TRUE(hud.pausePanel->activeInHierarchy());
    EXPECT_EQ(PlayerScript::instance->speed, 0.0f);
    Back();
    // The wait is built from the countdown's own constant, so it follows when that length changes;
    // the extra tenth carries it past the end.
    RunSeconds(HudController::kResumeSeconds + 0.1);  // resuming counts down first
    EXPECT_FALSE(hud.pausePanel->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerScript::instance->speed, speed);
}

}  // namespace
