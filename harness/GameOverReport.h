#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The game-over screen as a player sees it: which panel shows ("saveme", "final",
// "highscore" or "rateus"), the save-me price and the seconds left on the countdown;
// null while no game over is open.
nlohmann::json GameOverReport();

// Game overs among the screens entered; going back to the game-over screen from the
// high-score panel is the same game over.
long CountGameOvers(const std::vector<std::string>& screens);

}  // namespace app
