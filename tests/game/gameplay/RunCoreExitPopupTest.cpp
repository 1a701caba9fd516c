/*
 * Opens the exit prompt of the game scene with the back key and checks what each of its two
 * buttons leaves behind. The fixture has the prompt open before a test body runs; a test then
 * presses a button by name, which also runs one frame, and reads the navigation stack, the current
 * state, the sound count and the quit flag. No closes the prompt only after its clip, while Yes
 * requests the quit within the frame of the press.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MenuManager.h"
#include "game/screens/menus/ExitMenuScript.h"
#include "game/flow/GameManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

using State = ScreenState;

// The game scene's main menu with the back key pressed: the exit popup is open.
class ExitPopup : public EngineFixture {
protected:
    ExitPopup() {
        failOnLoggedErrors = true;
        engine.Provide(quit);
        LoadGameScene();
        input->KeyDown(engine::Key::Escape);
        RunFrames(1);
        // Press and release get a frame each, so the key is up again before a test starts.
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
    }

    GameManager& manager() { return *GameManager::Instance(); }
    std::vector<State> Stack() { return MenuManager::Instance()->navigationStates(); }
    engine::Ref<ExitMenuScript> Popup() { return engine.FindObjectOfType<ExitMenuScript>(); }
    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    ApplicationQuit quit;
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
};

TEST_F(ExitPopup, NoPlaysTheClosingClipAndBringsTheMainMenuBackASecondLater) {
    ASSERT_TRUE(Popup());
    ASSERT_EQ(Stack(), (std::vector<State>{State::MainMenu, State::ExitPopUp}));
    // A baseline, because opening the popup may already have played this sound; the test is about
    // the one play that closing adds.
    const int popupSounds = TimesPlayed("popupsSound");
    ASSERT_TRUE(Press("ExitNoButton"));
    EXPECT_TRUE(Popup()->popupReverseAnimation->IsPlaying("PopupClose"));
    EXPECT_EQ(TimesPlayed("popupsSound"), popupSounds + 1);
    // 0.9 s and then 0.2 s more bracket the one-second close: still there before it, gone by 1.1
    // s.
    RunSeconds(0.9);
    EXPECT_TRUE(Popup()) << "the popup stays while its clip plays";
    EXPECT_EQ(manager().currentState, State::ExitPopUp);
    RunSeconds(0.2);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(manager().currentState, State::MainMenu);
    EXPECT_EQ(Stack(), (std::vector<State>{State::MainMenu})) << "closing the prompt added to the stack";
    EXPECT_FALSE(quit.requested);
}

TEST_F(ExitPopup, YesQuitsAtOnceWithoutItsOwnSoundOrClip) {
    const int popupSounds = TimesPlayed("popupsSound");
    ASSERT_TRUE(Press("ExitYesButton"));
    EXPECT_TRUE(quit.requested);
    EXPECT_EQ(TimesPlayed("popupsSound"), popupSounds);
    EXPECT_FALSE(Popup()->popupReverseAnimation->isPlaying());
}

}  // namespace
