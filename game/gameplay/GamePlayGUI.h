#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/BestRuns.h"

// The run's score and coin count. The score follows the distance run; every coin is added
// to the run's count and banked in the stored total at once; a notice shows when the score
// passes the best score, and the view distance shrinks in four stages as the score grows.
// While double score is on, the distance run counts twice.
class GamePlayGUI : public engine::Behaviour {
public:
    static engine::Ref<GamePlayGUI> instance;

    int score = 0;
    int doubleScoreBonus = 0;  // the distance run again while double score was on
    int coinsCollected = 0;  // this run's coins; the game-over screens may double it
    float secondsPlayed = 0.0f;  // game time while the run is played, pauses and game overs left out
    std::string startedAt;  // local time the run's scene was built, "2026-12-23T13:20:45"
    std::optional<BestRun> kept;  // what this run's last game over kept for the board
    engine::Ref<engine::GameObject> highScoreText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> videoAdsPopUp;
    // The notice has shown in this stretch of the run; the game-over screen clears it.
    bool oneTimeShowHighScoreText = false;

    static engine::Ref<GamePlayGUI> Instance();

    void OnCoinCollected();
    // A paid double-coins reward: the run's count doubles and the extra coins are banked.
    void DoubleCoinsCollected();
    // Opens the game-over screen; called 1 s after the crash.
    void ShowGameOverPopup();
    // Hides the best-score notice; called 1.5 s after it showed.
    void highScoreShow();
    void disableAdsPopUp();

    // The worth of one coin for a character, with or without double coins.
    static int CoinWorth(int playerSelect, bool doubleCoins);
    // The score of a runner at z: three times z for the character with index 3, z - 2 for
    // the others, truncated and never below 0.
    static int ScoreAt(float z, int playerSelect);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowHighScoreNotice();
    void ApplyViewDistanceStages();

    int lastDistanceScore_ = 0;

    bool speedCheck1 = false;
    bool speedCheck2 = false;
    bool speedCheck3 = false;
    bool speedCheck4 = false;
};
