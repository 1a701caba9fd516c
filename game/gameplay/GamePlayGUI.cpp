/*
 * Turns the runner's z position into the run's score on each frame that finds a runner, and keeps
 * the coin count beside it. Update works in a fixed order: it derives the distance score, adds the
 * double-score bonus, writes the label, then checks the best-score notice and the view stages,
 * which both read the fresh score. Coins arrive separately, through OnCoinCollected and
 * DoubleCoinsCollected, and each change goes to the run's count and to the stored total together.
 */
#include "game/gameplay/GamePlayGUI.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Time.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/progress/Saturating.h"
#include "game/runner/PlayerScript.h"
#include "game/services/LocalClock.h"

using engine::Ref;

namespace {

constexpr float kHighScoreNoticeSeconds = 1.5f;
constexpr int kTripleScoreCharacter = 3;
constexpr int kDoubleCoinsCharacter = 1;
// Floats just below 2^31 lie 128 apart, so INT_MAX itself would round up to 2147483648 as a float
// and could not serve as the bound.
constexpr float kLargestScore = 2147483520.0f;  // the largest float below INT_MAX

// A row takes effect once the score is strictly above scoreAbove; the fog distances are read only
// when changesFog is true.
struct ViewDistanceStage {
    int scoreAbove;
    float farClipPlane;
    bool changesFog;
    float fogStart, fogEnd;
};

// Rows pair by index with the speedCheck flags in ApplyViewDistanceStages, so a new row needs a
// flag there too. They rise by score, so that the highest stage reached is applied last.
constexpr ViewDistanceStage kStages[] = {
    {3000, 200.0f, false, 0.0f, 0.0f},
    {6000, 180.0f, false, 0.0f, 0.0f},
    {14000, 165.0f, true, 100.6f, 145.6f},
    {33000, 145.0f, true, 90.6f, 135.6f},
};

}  // namespace

Ref<GamePlayGUI> GamePlayGUI::instance;

Ref<GamePlayGUI> GamePlayGUI::Instance() {
    if (!instance) instance = engine::FindObjectOfType<GamePlayGUI>();
    return instance;
}

void GamePlayGUI::Awake() {
    instance = this;
    startedAt = LocalNow().ToString();
}

// At z = 100.7 the character with index 3 scores 302 and the others 98. The negated comparison
// also catches NaN, which then fails the test against 0 and scores 0.
int GamePlayGUI::ScoreAt(float z, int playerSelect) {
    const float raw = playerSelect == kTripleScoreCharacter ? 3.0f * z : z - 2.0f;
    // Converting a float past the int range is undefined, so the score stops at the largest int.
    if (!(raw < kLargestScore)) return raw > 0.0f ? INT_MAX : 0;
    return std::max(0, static_cast<int>(raw));
}

// The perk and the power-up multiply: 1 for a plain coin, 2 with either of them, 4 with both.
int GamePlayGUI::CoinWorth(int playerSelect, bool doubleCoins) {
    const int perk = playerSelect == kDoubleCoinsCharacter ? 2 : 1;
    return doubleCoins ? 2 * perk : perk;
}

void GamePlayGUI::Update() {
    const Ref<PlayerScript> runner = PlayerScript::instance;
    if (!runner) return;
    if (Game::gameState == Game::GameState::Playing) secondsPlayed += engine::Time::deltaTime();
    const int distance = ScoreAt(runner->transform().position().z, Stats().PlayerSelect());
    const Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    // Only ground gained counts twice: a rewind or a revive further back takes nothing away.
    if (powers && powers->isDoubleScoreEnabled && distance > lastDistanceScore_) {
        doubleScoreBonus = SaturatingAdd(doubleScoreBonus, distance - lastDistanceScore_);
    }
    // Kept up to date even while double score is off, so that switching it on adds only the ground
    // gained since the previous frame, not the whole run. Going from 100 to 104 with it on adds 4
    // to the bonus and so 8 to the score.
    lastDistanceScore_ = distance;
    score = SaturatingAdd(distance, doubleScoreBonus);
    if (scoreText) scoreText->text = std::to_string(score);
    if (score > Stats().HighScore() && !oneTimeShowHighScoreText) ShowHighScoreNotice();
    ApplyViewDistanceStages();
}

// The notice is hidden, and the flag set, once it has shown for its time.
void GamePlayGUI::ShowHighScoreNotice() {
    if (highScoreText) highScoreText->SetActive(true);
    // Update calls this on each frame until highScoreShow sets the flag, so without this check
    // every such frame would queue another hide.
    if (!IsInvoking(&GamePlayGUI::highScoreShow)) Invoke(&GamePlayGUI::highScoreShow, kHighScoreNoticeSeconds);
}

// Each stage applies once and is not undone if the score falls. A score that jumps past several
// thresholds runs them all in one frame, and the last one's values remain.
void GamePlayGUI::ApplyViewDistanceStages() {
    bool* const applied[] = {&speedCheck1, &speedCheck2, &speedCheck3, &speedCheck4};
    for (std::size_t i = 0; i < std::size(kStages); ++i) {
        const ViewDistanceStage& stage = kStages[i];
        if (*applied[i] || score <= stage.scoreAbove) continue;
        *applied[i] = true;
        if (const Ref<engine::Camera> camera = GamePlayManager::Instance()->mainCamera) {
            camera->farClipPlane = stage.farClipPlane;
        }
        if (stage.changesFog) {
            auto& look = engine::RenderSettings::current();
            look.fogStartDistance = stage.fogStart;
            look.fogEndDistance = stage.fogEnd;
        }
    }
}

void GamePlayGUI::OnCoinCollected() {
    const int worth = CoinWorth(Stats().PlayerSelect(), PlayerPowerManager::instance->isDoubleCoinsEnabled);
    coinsCollected = SaturatingAdd(coinsCollected, worth);
    // Banked at once, so a crash or a quit loses none of them.
    Stats().AddCoins(worth);
    if (coinText) coinText->text = std::to_string(coinsCollected);
}

void GamePlayGUI::DoubleCoinsCollected() {
    const int before = coinsCollected;
    coinsCollected = SaturatingAdd(coinsCollected, coinsCollected);
    // Banks only what the count gained, since the earlier coins were stored at pickup: a count of
    // 40 becomes 80 and 40 more are banked.
    Stats().AddCoins(coinsCollected - before);
    if (coinText) coinText->text = std::to_string(coinsCollected);
}

void GamePlayGUI::ShowGameOverPopup() { MenuManager::Instance()->PushMenu(GameManager::GameState::GameOver); }

void GamePlayGUI::highScoreShow() {
    if (highScoreText) highScoreText->SetActive(false);
    oneTimeShowHighScoreText = true;
}

void GamePlayGUI::disableAdsPopUp() { videoAdsPopUp->SetActive(false); }
