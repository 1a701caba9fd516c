#pragma once

#include <string_view>

// The run phase, kept for the whole program run (it survives scene loads).
class Game {
public:
    enum class GameState { None = 0, Start = 1, Playing = 2, Pause = 3, GameOver = 4 };

    static GameState gameState;
};

std::string_view ToString(Game::GameState phase);
