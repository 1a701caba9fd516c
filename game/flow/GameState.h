#pragma once

#include <string_view>

// The screen states; each names the menu bound to it. Nothing in the game enters
// RATEUSPOPUP or PAUSEMENU.
enum class ScreenState {
    MainMenu = 0,
    STORE = 1,
    RATEUSPOPUP = 2,
    DOUBLETAPPOPUP = 3,
    PAUSEMENU = 4,
    HUDController = 5,
    CharacterSelection = 6,
    GameOver = 7,
    HighScorePanel = 8,
    MissionsPanel = 9,
    DailyChallengePannel = 10,
    ExitPopUp = 11,
};

std::string_view ToString(ScreenState state);
