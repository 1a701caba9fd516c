#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace app {

// What a run ended with, as its record keeps it and a replay must match.
struct RunOutcome {
    int score = -1;  // -1: no run was on
    int coins = -1;
    double gameOverAt = -1.0;  // real seconds since start at the first game over, -1 for none

    void PutInto(std::map<std::string, std::string>& setup) const;
    // From a record's setup; the defaults where a fact is missing.
    static RunOutcome From(const std::map<std::string, std::string>& setup);
    bool operator==(const RunOutcome&) const = default;
};

// Notes the moment of the first game over. Kept across scene loads.
class GameOverWatch : public engine::Behaviour {
public:
    double firstAt() const { return firstAt_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int sceneHandler_ = 0;
    double firstAt_ = -1.0;
};

// The outcome of the run on now.
RunOutcome ReadOutcome(const engine::Engine& engine, const GameOverWatch& watch);

// The report's "replay": source, score, coins and whether they and the game over's time
// match the record's.
nlohmann::json ReplayReport(const std::string& source, const RunOutcome& recorded, const RunOutcome& replayed);

}  // namespace app
