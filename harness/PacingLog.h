#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/HumanPlayer.h"

namespace app {

// What the track asked of the player in the first run it played, for tuning its pace: every
// gesture a hurdle made needed, the coins taken and what ended the run.
class PacingLog {
public:
    static constexpr float kWindowSeconds = 30.0f;

    // Time goes on in the run with the runner at `z` and `coins` taken; the first call starts it.
    void Advance(float seconds, float z, int coins);
    void Needed(RunnerSwipe gesture);
    // A hurdle touched where a hit counts; the first ends what is logged.
    void Hit(const std::string& hurdle);

    // `needed_per_100_units_by_30s`, `gaps_under_1s` (by the same windows), `first_needed_s`,
    // `survived_s` (null while the run goes on), `coins_by_60s` and `cause` (the hurdle hit and
    // the needed gesture just before it, or null).
    nlohmann::json Report() const;

private:
    struct Action {
        float at;
        RunnerSwipe gesture;
    };
    struct Window {
        float units = 0.0f;
        int needed = 0;
        int quickGaps = 0;
    };
    Window& WindowAt(float seconds);

    bool started_ = false;
    bool ended_ = false;
    float seconds_ = 0.0f;
    float lastZ_ = 0.0f;
    int coinsBy60_ = 0;
    std::vector<Window> windows_;
    std::vector<Action> needed_;
    std::optional<std::string> hitBy_;
};

}  // namespace app
