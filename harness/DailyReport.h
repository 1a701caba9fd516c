#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// The day's letter challenge as stored: the word, how many of its letters are picked, the
// streak, whether a reward waits and the countdown to the next word. Null without a game scene.
nlohmann::json DailyReport();

}  // namespace app
