/*
 * Tells which game-over panel a player faces, read from the live singletons, and separately counts
 * game overs in a list of screen names. The two share no state.
 */
#include "harness/GameOverReport.h"

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/screens/run/GameOverPannel.h"

namespace app {
namespace {

bool Shows(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

nlohmann::json PanelShown(const GameOverPannel& screen) {
    // The first match wins, so the order decides when several panels are active at once. The
    // high-score screen is known by the manager's state, not by a panel, and goes before the rest.
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (manager && manager->currentState == ScreenState::HighScorePanel) return "highscore";
    if (Shows(screen.rateUsPop)) return "rateus";
    if (Shows(screen.gameOverPanel)) return "final";
    if (Shows(screen.saveMePanel)) return "saveme";
    return nullptr;
}

}  // namespace

nlohmann::json GameOverReport() {
    const engine::Ref<GameOverPannel> screen = GameOverPannel::Instance();
    if (!screen) return nullptr;
    const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance();
    return {{"panel", PanelShown(*screen)},
            {"price", kept ? nlohmann::json(kept->firstcoinsSave) : nlohmann::json(nullptr)},
            {"countdown", screen->countdownShown()}};
}

long CountGameOvers(const std::vector<std::string>& screens) {
    long count = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // GameOver, HighScorePanel, GameOver counts 1, while GameOver twice in a row counts 2.
        // Testing i first keeps i - 1 from wrapping.
        if (screens[i] == "GameOver" && (i == 0 || screens[i - 1] != "HighScorePanel")) ++count;
    }
    return count;
}

}  // namespace app
