/*
 * Gives each screen state its enumerator's name as text, which the menu manager puts into its log
 * and exception messages.
 */
#include "game/flow/GameState.h"

std::string_view ToString(ScreenState state) {
    switch (state) {
        case ScreenState::MainMenu: return "MainMenu";
        case ScreenState::STORE: return "STORE";
        case ScreenState::RATEUSPOPUP: return "RATEUSPOPUP";
        case ScreenState::DOUBLETAPPOPUP: return "DOUBLETAPPOPUP";
        case ScreenState::PAUSEMENU: return "PAUSEMENU";
        case ScreenState::HUDController: return "HUDController";
        case ScreenState::CharacterSelection: return "CharacterSelection";
        case ScreenState::GameOver: return "GameOver";
        case ScreenState::HighScorePanel: return "HighScorePanel";
        case ScreenState::MissionsPanel: return "MissionsPanel";
        case ScreenState::DailyChallengePannel: return "DailyChallengePannel";
        case ScreenState::ExitPopUp: return "ExitPopUp";
    }
    // Reached only by a value that matches no enumerator, such as a cast from 12. The returned
    // views point at string literals, so they stay valid after the call.
    return "Unknown";
}
