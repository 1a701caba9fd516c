/*
 * Reduces a run to its score, coins and time of first game over, and carries these through a
 * record's text map so that two runs can be compared. GameOverWatch hooks each scene's game
 * manager when the scene has loaded, so it has to exist before that load to catch its game over.
 * ReadOutcome joins the watch's time with the play screen's current numbers.
 */
#include "app/RunOutcome.h"

#include <charconv>
#include <cstdio>

#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayGUI.h"

namespace app {
namespace {

// The whole text must be a number that fits T: "12" reads as 12, while "12x" gives the fallback,
// as a missing key does.
template <typename T>
T ReadFact(const std::map<std::string, std::string>& setup, const std::string& key, T fallback) {
    const auto found = setup.find(key);
    if (found == setup.end()) return fallback;
    T value = fallback;
    const std::string& text = found->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Every bit of the double, so a replay compares it exactly.
std::string Exact(double value) {
    char text[32];
    // Hexadecimal form avoids decimal rounding. The longest finite value of a 64-bit double takes
    // 24 characters, so it fits.
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

double ReadExact(const std::map<std::string, std::string>& setup, const std::string& key, double fallback) {
    const auto found = setup.find(key);
    if (found == setup.end()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    // strtod stops at the first character it cannot use, so only a stop at the terminator means
    // that all of the text was read.
    return end && *end == '\0' && !found->second.empty() ? value : fallback;
}

}  // namespace

void RunOutcome::PutInto(std::map<std::string, std::string>& setup) const {
    setup["score"] = std::to_string(score);
    setup["coins"] = std::to_string(coins);
    setup["game_over_at"] = Exact(gameOverAt);
}

RunOutcome RunOutcome::From(const std::map<std::string, std::string>& setup) {
    RunOutcome outcome;
    outcome.score = ReadFact(setup, "score", outcome.score);
    outcome.coins = ReadFact(setup, "coins", outcome.coins);
    outcome.gameOverAt = ReadExact(setup, "game_over_at", outcome.gameOverAt);
    return outcome;
}

void GameOverWatch::Awake() {
    sceneHandler_ = gameObject().engine().sceneLoaded.Add([this](const std::string&) {
        const engine::Engine& engine = gameObject().engine();
        if (const engine::Ref<GameManager> manager = engine.FindObjectOfType<GameManager>()) {
            manager->GameStateChanged.Add([this](ScreenState entered) {
                // Below zero means not yet set, so later game overs, in this scene or another,
                // leave the first time alone.
                if (entered == ScreenState::GameOver && firstAt_ < 0.0) firstAt_ = gameObject().engine().time().unscaledTime;
            });
        }
    });
}

// The handler captures this component and must not outlive it.
void GameOverWatch::OnDestroy() { gameObject().engine().sceneLoaded.Remove(sceneHandler_); }

RunOutcome ReadOutcome(const engine::Engine& engine, const GameOverWatch& watch) {
    RunOutcome outcome;
    // Without a play screen, score and coins keep their -1.
    if (const GamePlayGUI* gui = engine.FindObjectOfType<GamePlayGUI>().get()) {
        outcome.score = gui->score;
        outcome.coins = gui->coinsCollected;
    }
    outcome.gameOverAt = watch.firstAt();
    return outcome;
}

nlohmann::json ReplayReport(const std::string& source, const RunOutcome& recorded, const RunOutcome& replayed) {
    // The match covers all three facts, and the times are compared without tolerance.
    return {{"source", source},
            {"score", replayed.score},
            {"coins", replayed.coins},
            {"game_over_at", replayed.gameOverAt},
            {"recorded", {{"score", recorded.score}, {"coins", recorded.coins}, {"game_over_at", recorded.gameOverAt}}},
            {"matched", recorded == replayed}};
}

}  // namespace app
