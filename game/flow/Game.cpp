/*
 * Holds the run phase shared by the whole program and turns phases into text.
 */
#include "game/flow/Game.h"

Game::GameState Game::gameState = Game::GameState::None;

std::string_view ToString(Game::GameState phase) {
    // Without a default case, a compiler that checks enum switches can report a phase that has no
    // name yet.
    switch (phase) {
        case Game::GameState::None: return "None";
        case Game::GameState::Start: return "Start";
        case Game::GameState::Playing: return "Playing";
        case Game::GameState::Pause: return "Pause";
        case Game::GameState::GameOver: return "GameOver";
    }
    return "Unknown";
}
