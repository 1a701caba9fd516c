/*
 * Sets up the new-best panel once, on Start: it writes the best score, narrows the main camera to
 * one layer and shows the selected character's figure. GameOverPannel::gameOverPannelFunc later
 * restores the camera mask and canvas mode.
 */
#include "game/screens/run/HighScorePanelScript.h"

#include <cstddef>

#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/progress/GameStats.h"

int HighScorePanelScript::currntCharacter = 0;

namespace {

constexpr std::uint32_t kInterfaceOnly = 1u << 5;

}  // namespace

void HighScorePanelScript::Start() {
    const GameStats& stats = *GameManager::Instance()->gameStats;
    // GameOverPannel stores a new best before opening this panel, so the saved value is already
    // the new one.
    if (bestScoreShow) bestScoreShow->text = std::to_string(stats.HighScore());
    if (const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance()) {
        if (gameplay->mainCanvas) gameplay->mainCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        if (gameplay->mainCamera) gameplay->mainCamera->cullingMask = kInterfaceOnly;
    }
    // A stored index without a figure leaves the figures as they are.
    const int selected = stats.PlayerSelect();
    if (selected < 0 || static_cast<std::size_t>(selected) >= bestScoreCharacters.size()) return;
    for (std::size_t i = 0; i < bestScoreCharacters.size(); ++i) {
        if (bestScoreCharacters[i]) bestScoreCharacters[i]->SetActive(static_cast<int>(i) == selected);
    }
}
