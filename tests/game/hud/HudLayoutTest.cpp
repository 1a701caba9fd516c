#include <string>
#include <vector>

#include "game/challenge/DailyChallengeManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/CharacterOwnership.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/support/Apart.h"
#include "tests/game/support/Readable.h"

namespace {

using engine::GameObject;

constexpr int kScoreTripler = 3;  // wears "x3" beside the score

// A run just started by the score tripler: the counters, the unicorn badge and the day's
// word at the top of the HUD.
class HudLayout : public HudFixture {
protected:
    HudLayout() {
        prefs.SetInt("Tutorial", 1);
        SetCharacterOwned(kScoreTripler);
        prefs.SetInt("playerSelect", kScoreTripler);
        PlayerCollisionDetector::hurdlesIgnored = true;
        BeginRun();
        RunUntilPlaying();
    }
    const GameObject& Hud() { return hud().gameObject(); }

    // The bars of the powers that can run together, each switched on the way its power does.
    struct Bar {
        const char* name;
        void (HudController::*show)(float);
        engine::Ref<engine::Image> fill;
    };
    std::vector<Bar> TimedBars() {
        return {{"MagnetBar", &HudController::ShowMagnetPowerUpBar, hud().fillBar.at(0)},
                {"DoubleCoinsBar", &HudController::ShowDoubleCoinsPowerUpBar, hud().fillBar.at(2)},
                {"JetpackBar", &HudController::ShowFlyingPowerUpBar, hud().fillBar.at(3)},
                {"DoubleScoreBar", &HudController::ShowDoubleScorePowerUpBar, hud().fillBar.at(4)}};
    }
    void Show(const Bar& bar) {
        bar.fill->SetFillAmount(1.0f);
        (hud().*bar.show)(0.0f);
    }
};

TEST_F(HudLayout, EveryBarAtOnceStaysClearOfTheCountersAndTheDaysWord) {
    std::vector<std::string> shown{"PauseButton", "ScorePanel", "CoinPanel", "ScoreMultiplier", "UnicornBadge", "WordPanel"};
    for (const Bar& bar : TimedBars()) {
        Show(bar);
        shown.push_back(bar.name);
    }
    RunFrames(1);
    ExpectApart(ui, Hud(), shown);
}

TEST_F(HudLayout, TheUnicornRunsBarTakesTheJetpacksPlaceInTheColumn) {
    std::vector<std::string> shown{"WordPanel", "UnicornBadge", "UnicornBar"};
    hud().doubleTapPowerBar->SetFillAmount(1.0f);
    hud().ShowDoubleTapPowerUpBar(0.0f);
    for (const Bar& bar : TimedBars()) {
        if (std::string(bar.name) == "JetpackBar") continue;  // a jetpack ends the unicorn run
        Show(bar);
        shown.push_back(bar.name);
    }
    RunFrames(1);
    ExpectApart(ui, Hud(), shown);
}

// The pause card, with the day's word in it or, once the word is done, the countdown to the
// next one, leaves the counters above it in sight.
TEST_F(HudLayout, ThePauseCardAndItsWordCoverNoCounterAndNoButton) {
    const std::vector<std::string> counters{"PauseButton", "ScorePanel", "CoinPanel", "ScoreMultiplier", "UnicornBadge",
                                            "WordPanel"};
    for (const bool wordDone : {false, true}) {
        SCOPED_TRACE(wordDone ? "word done" : "word on");
        const std::string word = wordDone ? "PauseTimer" : "PauseWord";
        DailyChallengeManager::Instance->isChallengeComplete = wordDone;
        ASSERT_TRUE(Press("PauseButton"));
        RunSeconds(0.2);  // the countdown shows its first reading
        for (const std::string& part : {std::string("PausePanel/Card"), "PausePanel/Card/" + word}) {
            std::vector<std::string> shown = counters;
            shown.push_back(part);
            ExpectApart(ui, Hud(), shown);
        }
        ExpectApart(ui, hud().pausePanel->transform().Find("Card")->gameObject(),
                    {"Title", word, "ResumeButton", "RestartButton", "HomeButton"});
        ExpectReadable(ui, *hud().pausePanel);
        ASSERT_TRUE(Press("ResumeButton"));
        RunSeconds(HudController::kResumeSeconds + 1.05);
    }
}

// A bar shown alone, whichever it is, sits at the top of the column right under the word,
// not in a slot of its own further down with a gap above it.
TEST_F(HudLayout, ABarShownAloneTakesTheTopOfTheColumn) {
    for (const Bar& bar : TimedBars()) {
        SCOPED_TRACE(bar.name);
        Show(bar);
        RunFrames(1);
        ui.Layout({1080.0f, 1920.0f});
        const float top = ShownRect(Hud(), bar.name).max.y;
        const float underWord = ShownRect(Hud(), "WordPanel").min.y;
        EXPECT_LT(top, underWord);
        EXPECT_GT(top, underWord - 60.0f);
        bar.fill->SetFillAmount(0.0f);
        (hud().*bar.show)(0.0f);
        RunFrames(1);
    }
}

}  // namespace
