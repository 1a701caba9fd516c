/*
 * Plays runs in the game scene, crashes them with a chosen score and coin count, and checks what
 * the game-over screen then offers, charges, stores and sends. The fixture first starts a run with
 * hurdles ignored, waits for play, ends the run, puts the runner where its distance gives the
 * wanted score and waits for the screen to open. The tests then press buttons by name and read the
 * panels, the stored values and the recorded events, links, videos and commits. Much of the state
 * sits in statics and singletons, so tests that crash once per case load the scene anew for each.
 */
#include "engine/core/Engine.h"
#include "game/screens/run/GameOverPannel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/CharacterOwnership.h"
#include "game/progress/GameStats.h"
#include "game/screens/run/HighScorePanelScript.h"
#include "game/services/AdsManager.h"
#include "game/services/Links.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/support/FingerChecks.h"
#include "tests/game/support/ObjectTree.h"
#include "tests/game/support/RecordingVideo.h"

namespace {

using engine::GameObject;
using engine::Ref;

// A run of the game scene that ends in a game over with a chosen score and coin count.
class GameOverTest : public HudFixture {
protected:
    // Member initialisers run before this body, so the analytics and link recorders exist when
    // they are handed to the engine. From then on the tests can count sent events and opened
    // links.
    GameOverTest() {
        engine.Provide<engine::AnalyticsService>(analytics);
        engine.Provide<engine::LinkOpener>(links);
        GameLinks::current.storePage = "https://example.org/lanedash";
        video = AddRecordingVideo(engine);
        RunFrames(1);
    }

    // Starts a run that no hurdle ends, then crashes it with `score` and `runCoins`; the
    // game-over screen opens a second later.
    void CrashWith(int score, int runCoins) {
        BeginNormalRun();
        RunUntilPlaying();
        Crash(score, runCoins);
    }

    // The Tutorial value is stored and the hurdles are switched off before the run begins, so both
    // hold from its first frame.
    void BeginNormalRun() {
        prefs.SetInt("Tutorial", 1);
        PlayerCollisionDetector::hurdlesIgnored = true;
        BeginRun();
    }

    // The run ends first and the runner is moved afterwards, so it no longer runs on from the
    // chosen spot. For a score of 120 z is 122, or 40.01 for character 3: three times that is
    // 120.03, which is cut to 120. The extra 0.01 keeps rounding from giving 119. The wait of 1.05
    // s ends just after the screen opens, so its countdown has barely started. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void Crash(int score, int runCoins) {
        gameplay().GameIsOver();
        const glm::vec3 at = runner().transform().position();
        // The character with index 3 scores three times its distance, the others z - 2.
        const float z = stats().PlayerSelect() == 3 ? static_cast<float>(score) / 3.0f + 0.01f : static_cast<float>(score) + 2.0f;
        runner().transform().SetPosition({at.x, at.y, z});
        GamePlayGUI::Instance()->coinsCollected = runCoins;
        RunSeconds(1.05);
        ASSERT_TRUE(GameOverPannel::Instance());
        ASSERT_EQ(GamePlayGUI::Instance()->score, score);
    }

    // The countdown lasts 5 s; the extra 0.1 s gives the panels time to switch.
    void RunOutTheCountdown() { RunSeconds(5.1); }

    // Set screenButtonToWatch and open the offer before calling this. The video never plays to an
    // end by itself here: RewardUser is called by hand in place of the finished video, and the
    // frame after it lets the reward take effect.
    void WatchTheVideo() {
        RecordingVideo::MarkReady();
        RunFrames(1);  // the watch button turns on
        ASSERT_TRUE(Press(screenButtonToWatch));
        AdsManager::Instance()->RewardUser();
        RunFrames(1);
    }

    GameOverPannel& over() { return *GameOverPannel::Instance(); }
    GameStats& stats() { return *manager().gameStats; }
    // A null reference counts as not shown, and so does an active panel under an inactive parent.
    static bool Shows(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
    // Counts exact names over the whole test, including events from earlier cases.
    int Events(const std::string& name) const {
        int n = 0;
        for (const std::string& event : analytics.names()) n += event == name ? 1 : 0;
        return n;
    }

    // The engine owns the recorder; this reference is for reading it and is valid as long as the
    // engine keeps the system.
    engine::AnalyticsRecorder& analytics = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>());
    engine::RecordingLinkOpener links;
    Ref<RecordingVideo> video;
    std::string screenButtonToWatch;
};

TEST_F(GameOverTest, TheOfferOpensOverTheSameHudWithItsPriceBalanceAndCountdown) {
    // A best far above the score keeps the high-score celebration away, so that the countdown
    // leads straight to the final panel. Other tests set it for the same reason.
    stats().SetHighScore(100000);
    stats().SetCoinsCount(350);
    BeginNormalRun();
    RunUntilPlaying();
    const Ref<HudController> hud = HudController::Instance();
    // Set a second time, since coins picked up on the way would change the balance the offer
    // shows.
    stats().SetCoinsCount(350);
    Crash(120, 30);
    EXPECT_TRUE(hud) << "the HUD lives on under the popup";
    EXPECT_EQ(manager().currentState, ScreenState::GameOver);
    EXPECT_TRUE(Shows(over().saveMePanel));
    EXPECT_FALSE(Shows(over().gameOverPanel));
    EXPECT_EQ(over().saveCoinText->text, "200");
    EXPECT_EQ(over().savemetotalCoinText->text, "350");
    EXPECT_EQ(over().scoreText->text, "120");
    EXPECT_EQ(over().coinText->text, "30");
    EXPECT_EQ(over().timerText->text, "5");
    const float ringAtStart = over().countdownRing->transform().localScale().x;
    // With the 0.05 s from the crash helper, 2.05 s have gone and 2.95 are left, which the timer
    // shows as 3 and not as 2.
    RunSeconds(2.0);
    EXPECT_EQ(over().timerText->text, "3");
    EXPECT_LT(over().countdownRing->transform().localScale().x, ringAtStart) << "the ring shrinks with the time left";
    RunSeconds(3.1);
    EXPECT_FALSE(Shows(over().saveMePanel));
    EXPECT_TRUE(Shows(over().gameOverPanel));
    const Ref<GameObject> card = FindNamed(*over().gameOverPanel, "Card");
    EXPECT_NE(card->transform().localScale(), glm::vec3(1.0f)) << "the card opens as it is shown, not when it was built";
    // The opening animation ends within 0.4 s, at exactly full size.
    RunSeconds(0.4);
    EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(over().bestText->text, "100000");
    EXPECT_EQ(stats().HighScore(), 100000) << "a lower score leaves the best alone";
}

// The fall of a crash leaves the runner on its back; a revive stands it up to run on.
TEST_F(GameOverTest, ARevivedRunnerRunsOnItsFeetNotLyingAsItFell) {
    BeginNormalRun();
    RunUntilPlaying();
    stats().SetCoinsCount(600);
    Crash(50, 0);
    const Ref<engine::Transform> hips = runner().playerFBX->transform().Find("Hips");
    ASSERT_TRUE(hips);
    // The height of the hips' up direction: 1 when standing, 0 when lying flat and -1 head down.
    // Below 0.5 the body leans more than 60 degrees; above 0.99 it is within about 8 degrees of
    // upright.
    const auto upright = [&] { return glm::dot(hips->up(), glm::vec3(0.0f, 1.0f, 0.0f)); };
    ASSERT_LT(upright(), 0.5f) << "fallen";
    ASSERT_TRUE(Press("SaveMeButton"));
    RunSeconds(1.0);
    EXPECT_GT(upright(), 0.99f);
}

// The balance follows the price through one run: 600 - 200 leaves 400, and the second revive at
// 400 leaves 0. The third game over is not paid for, so its countdown runs out and the restart
// button leads to a new run with the first price again.
TEST_F(GameOverTest, ACoinReviveChargesThePriceThatDoublesWithinARunAndStartsAgainInTheNext) {
    stats().SetHighScore(100000);
    BeginNormalRun();
    RunUntilPlaying();
    const Ref<HudController> hud = HudController::Instance();
    stats().SetCoinsCount(600);
    Crash(50, 0);
    EXPECT_EQ(over().saveCoinText->text, "200");
    ASSERT_TRUE(Press("SaveMeButton"));
    EXPECT_EQ(stats().CoinsCount(), 400);
    // Long enough for the screen to close, yet far inside the protection that the next checks look
    // at.
    RunSeconds(0.35);
    EXPECT_FALSE(GameOverPannel::Instance()) << "the screen closes into the run";
    EXPECT_EQ(HudController::Instance(), hud) << "the same HUD, without a new countdown";
    EXPECT_EQ(manager().currentState, ScreenState::HUDController);
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    // The flag reads the other way round from its name: false while the runner is protected, true
    // once hurdles count again.
    EXPECT_FALSE(GameManager::BlinkingCol) << "the runner blinks and ignores hurdles";
    RunSeconds(7.0);
    EXPECT_TRUE(GameManager::BlinkingCol) << "the protection ends";

    stats().SetCoinsCount(400);  // the run has picked up coins meanwhile
    Crash(400, 0);
    EXPECT_EQ(over().saveCoinText->text, "400") << "the second game over of the run asks double";
    ASSERT_TRUE(Press("SaveMeButton"));
    EXPECT_EQ(stats().CoinsCount(), 0);
    RunSeconds(0.35);

    Crash(700, 0);
    RunOutTheCountdown();
    ASSERT_TRUE(Press("GameOverRestartButton"));
    ASSERT_TRUE(Press("LoadingNoThanksButton"));
    RunSeconds(5.2);
    // The new run has its own HUD object, so comparing it with the reference kept from the old run
    // proves that the scene was loaded again.
    ASSERT_NE(HudController::Instance(), hud) << "the next run";
    RunUntilPlaying();
    stats().SetCoinsCount(600);
    Crash(30, 0);
    EXPECT_EQ(over().saveCoinText->text, "200") << "a new run asks 200 again";
}

TEST_F(GameOverTest, TooFewCoinsGreyTheReviveWithTheCoinsMissingAndASecondPressChargesNothingMore) {
    struct Case {
        int coins;
        int pressesWithinTheRevive;
        int left;
        const char* words;
        bool revived;
    };
    // One coin short of 200 leaves the button grey and the balance untouched. Exactly 200 is
    // enough and leaves 0. With 450 two presses charge once, 450 - 200 = 250, although the rest
    // would have paid for another revive.
    const Case cases[] = {{199, 1, 199, "Need 1 more", false}, {200, 1, 0, "\u2665 Revive", true},
                          {450, 2, 250, "\u2665 Revive", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        stats().SetHighScore(100000);
        stats().SetCoinsCount(c.coins);
        CrashWith(10, 0);
        EXPECT_EQ(over().saveMeLabel->text, c.words);
        EXPECT_EQ(FingerCanPress(ui, "SaveMeButton"), c.revived) << "greyed when short";
        EXPECT_TRUE(FingerCanPress(ui, "ReviveVideoButton")) << "the video revive beside it";
        // The first press works only if the revive can be paid. The second is still accepted by
        // the button, so it is the panel that has to refuse a second charge.
        for (int i = 0; i < c.pressesWithinTheRevive; ++i) EXPECT_EQ(Press("SaveMeButton"), c.revived || i > 0);
        EXPECT_EQ(stats().CoinsCount(), c.left);
        RunSeconds(0.6);
        EXPECT_EQ(static_cast<bool>(GameOverPannel::Instance()), !c.revived);
        EXPECT_EQ(Game::gameState, c.revived ? Game::GameState::Playing : Game::GameState::GameOver);
        if (!c.revived) {
            // About 1.15 s after the screen opened 3.85 s are left, shown as 4: the refused press
            // has not stopped the timer.
            RunSeconds(0.5);
            EXPECT_EQ(over().timerText->text, "4") << "the countdown goes on";
        }
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

// A revive dearer than 2,000 coins asks once; No or the back key keep the coins and the
// countdown waits for the answer.
TEST_F(GameOverTest, ADearReviveAsksOnceAndOnlyYesPaysIt) {
    for (const char* answer : {"ReviveConfirmNoButton", "Escape", "ReviveConfirmYesButton"}) {
        SCOPED_TRACE(answer);
        stats().SetHighScore(100000);
        stats().SetCoinsCount(5000);
        BeginNormalRun();
        RunUntilPlaying();
        // The price asked is double the value kept here, so 1600 gives 3200, which is above the
        // limit of 2,000 and brings up the question.
        ScriptDontDestory::Instance()->firstcoinsSave = 1600;  // the fifth game over of a run
        Crash(10, 0);
        ASSERT_EQ(over().saveCoinText->text, "3200");
        // The crash has stored values of its own; clearing the list leaves only what the press on
        // the revive button causes.
        commits.clear();
        ASSERT_TRUE(Press("SaveMeButton"));
        ASSERT_TRUE(Shows(over().confirm->popup));
        const std::string shown = over().timerText->text;
        RunSeconds(2.0);
        EXPECT_EQ(over().timerText->text, shown) << "the countdown waits";
        EXPECT_TRUE(commits.empty()) << "nothing stored while it asks";
        if (std::string(answer) == "Escape") {
            // Down and up get a frame each, so that the game sees one complete key stroke.
            input->KeyDown(engine::Key::Escape);
            RunFrames(1);
            input->KeyUp(engine::Key::Escape);
            RunFrames(1);
        } else {
            ASSERT_TRUE(Press(answer));
        }
        const bool yes = std::string(answer) == "ReviveConfirmYesButton";
        EXPECT_FALSE(Shows(over().confirm->popup));
        // Only Yes takes the price, 5000 - 3200 = 1800, and stores it in a single commit. After
        // the other two answers the coins were not written at all.
        EXPECT_EQ(stats().CoinsCount(), yes ? 1800 : 5000);
        EXPECT_EQ(CommitsWith(commits, "coins").size(), yes ? 1u : 0u);
        RunSeconds(0.6);
        EXPECT_EQ(Game::gameState, yes ? Game::GameState::Playing : Game::GameState::GameOver);
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, EveryFifthGameOverAsksForARatingAndFreezesTimeUntilAnswered) {
    stats().SetHighScore(100000);
    struct Case {
        const char* answer;
        int linksOpened;
    };
    for (const Case& c : {Case{"RateUsNoButton", 0}, Case{"RateUsYesButton", 1}}) {
        SCOPED_TRACE(c.answer);
        // Three game overs are already counted, so the next is the fourth and shows the normal
        // offer. The one after it is the fifth and asks. The counter has to survive the scene load
        // between them.
        ScriptDontDestory::Instance()->rateUsCounter = 3;
        CrashWith(10, 0);
        EXPECT_TRUE(Shows(over().saveMePanel)) << "the fourth game over since the prompt";
        engine.LoadSceneNow("Game");
        RunFrames(1);

        CrashWith(10, 0);
        EXPECT_TRUE(Shows(over().rateUsPop));
        EXPECT_FALSE(Shows(over().saveMePanel));
        // Time does not stop in the moment the prompt opens: the timer has gone from 5 to 4 before
        // it freezes.
        RunSeconds(1.3);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const std::string frozenAt = over().timerText->text;
        EXPECT_EQ(frozenAt, "4");
        RunSeconds(3.0);
        EXPECT_EQ(over().timerText->text, frozenAt) << "the countdown waits for the answer";

        ASSERT_TRUE(Press(c.answer));
        // The recorder keeps its links through both cases. The No case comes first, so the total
        // is 0 and then 1.
        EXPECT_EQ(links.opened().size(), static_cast<std::size_t>(c.linksOpened));
        EXPECT_FALSE(Shows(over().rateUsPop));
        EXPECT_TRUE(Shows(over().saveMePanel)) << "the offer comes back";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // At most 4 s were left when time froze, so this is enough for the countdown to finish.
        RunSeconds(4.0);
        EXPECT_TRUE(Shows(over().gameOverPanel)) << "the countdown continued to its end";
        EXPECT_EQ(ScriptDontDestory::Instance()->rateUsCounter, 0);
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://example.org/lanedash"});
}

TEST_F(GameOverTest, AScoreReachingTheBestIsStoredCelebratedAndFollowedByTheRatingPrompt) {
    struct Case {
        int best;
        int score;
        bool celebrated;
    };
    // Equalling the best counts as reaching it, even 0 against 0; one point less, 1199 against
    // 1200, does not.
    const Case cases[] = {{0, 0, true}, {1200, 1200, true}, {1200, 1500, true}, {1200, 1199, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.best) + " " + std::to_string(c.score));
        stats().SetHighScore(c.best);
        CrashWith(c.score, 0);
        EXPECT_EQ(stats().HighScore(), std::max(c.best, c.score)) << "stored when the screen opens";
        // Taken before the countdown ends, because the sound is played when the celebration opens
        // and earlier cases have added to the count.
        const int fanfares = TimesPlayed("_highScoreSound");
        RunOutTheCountdown();
        EXPECT_EQ(manager().currentState == ScreenState::HighScorePanel, c.celebrated);
        EXPECT_EQ(TimesPlayed("_highScoreSound"), fanfares + (c.celebrated ? 1 : 0));
        if (c.celebrated) {
            const Ref<HighScorePanelScript> panel = engine.FindObjectOfType<HighScorePanelScript>();
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->bestScoreShow->text, std::to_string(c.score));
            RunSeconds(4.2);  // the countdown ended a few frames ago
            EXPECT_TRUE(panel);
            RunSeconds(0.4);
            EXPECT_FALSE(panel) << "closed after 4.5 s";
            EXPECT_EQ(manager().currentState, ScreenState::GameOver);
            EXPECT_TRUE(Shows(over().rateUsPop));
            ASSERT_TRUE(Press("RateUsNoButton"));
            // The countdown is already used up, so the answer leads on to the final panel and not
            // back to the revive offer.
            EXPECT_FALSE(Shows(over().saveMePanel));
        }
        EXPECT_TRUE(Shows(over().gameOverPanel));
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, TheHighScorePanelShowsTheSelectedCharacterBesideTheBest) {
    SetCharacterOwned(3);
    for (int selected : {0, 3}) {
        SCOPED_TRACE(selected);
        stats().SetPlayerSelect(selected);
        // With a best of 0 a score of 900 is always celebrated, which is what opens the panel. For
        // character 3 the crash helper reaches 900 with a third of the distance.
        stats().SetHighScore(0);
        CrashWith(900, 0);
        RunOutTheCountdown();
        const Ref<HighScorePanelScript> panel = engine.FindObjectOfType<HighScorePanelScript>();
        ASSERT_TRUE(panel);
        // Exactly one model may be active, the one whose index equals the selection.
        for (std::size_t i = 0; i < panel->bestScoreCharacters.size(); ++i) {
            EXPECT_EQ(panel->bestScoreCharacters[i]->activeSelf(), static_cast<int>(i) == selected) << i;
        }
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, EachScoreLogsItsDistanceEvent) {
    struct Case {
        int score;
        const char* event;
    };
    // An event is named after the upper end of its range, and that end belongs to the next one:
    // 299 logs 300, but 300 logs 500. The last range is open, so 28000 and 90000 give the same
    // event.
    const Case cases[] = {{0, "Above_Meter_300"},          {299, "Above_Meter_300"},     {300, "Above_Meter_500"},
                          {999, "Above_1000_Meter"},       {1000, "Above_1500_Meter"},   {2999, "Above_3000_Meter"},
                          {3000, "Above_4000_Meter"},      {7999, "Above_8000_Meter"},   {8000, "Above_10000_Meter"},
                          {19999, "Above_20000_Meter"},    {21999, "Above_22000_Meter"}, {27999, "Above_28000_Meter"},
                          {28000, "Above_30000_Meter"},    {90000, "Above_30000_Meter"}};
    for (const Case& c : cases) EXPECT_EQ(GameOverPannel::DistanceEvent(c.score), c.event) << c.score;

    stats().SetHighScore(100000);
    CrashWith(299, 0);
    EXPECT_EQ(Events("Above_Meter_300"), 1) << "sent as the screen opens";
}

TEST_F(GameOverTest, AFinishedRunUnlocksTheMissionsOfItsScoreAndCoins) {
    // Every mission starts locked, so each one found unlocked below was unlocked by this run.
    for (int i = 0; i < 10; ++i) engine::PlayerPrefs::SetString("Mission" + std::to_string(i), "locked");
    stats().SetHighScore(100000);
    CrashWith(3500, 1200);
    for (int i = 0; i < 10; ++i) {
        const bool unlocked = i == 0 || i == 1 || i == 3 || i == 4;
        EXPECT_EQ(engine::PlayerPrefs::GetString("Mission" + std::to_string(i)), unlocked ? "Unlocked" : "locked") << i;
    }
    EXPECT_TRUE(ScriptDontDestory::Instance()->missionCompleteCheck);
    EXPECT_EQ(manager().missionEightCounter, 1);
}

TEST_F(GameOverTest, FiveRunsCountForTheirMissionThoughEachRunLoadsTheSceneAgain) {
    stats().SetHighScore(100000);
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        // Checked before each crash: after four finished runs the mission is still locked, and the
        // fifth unlocks it.
        EXPECT_EQ(engine::PlayerPrefs::GetString("Mission7"), "locked");
        // The runs bring 10, 20, 30, 40 and 50 coins, so the best single run is 50, while their
        // sum would be 150.
        CrashWith(50, run * 10);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Mission7Count"), run);
        engine.LoadSceneNow("Game");
        RunFrames(1);
        // The manager belongs to the scene and is built again with it, so its counter can match
        // only if it was read back from the preferences.
        EXPECT_EQ(manager().missionEightCounter, run) << "a new scene starts from the stored count";
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("Mission7"), "Unlocked");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BestRunCoins"), 50) << "the most coins of one run, for the coin goals";
}

TEST_F(GameOverTest, AFinishedRunStoresItsBestAndItsMissionsInOneCommit) {
    for (int i = 0; i < 10; ++i) engine::PlayerPrefs::SetString("Mission" + std::to_string(i), "locked");
    stats().SetHighScore(10);
    BeginNormalRun();
    RunUntilPlaying();
    // Starting the run may store values too; from here on the list holds only what the crash
    // writes.
    commits.clear();
    Crash(3500, 1200);
    const PreferenceCommits best = CommitsWith(commits, "highScore");
    // One commit has to carry the new best together with the missions, so that a stop between two
    // writes cannot keep one and lose the other.
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best.front().changes.at("highScore"), engine::PreferenceValue(3500));
    for (const char* mission : {"Mission0", "Mission1", "Mission3", "Mission4"}) {
        EXPECT_EQ(best.front().changes.at(mission), engine::PreferenceValue(std::string("Unlocked"))) << mission;
    }
}

// Leaving the panel at once, for home or a restart, must not lose what the video paid for.
TEST_F(GameOverTest, TheDoubledCoinsAreStoredAsTheVideoPaysAndLeavingAtOnceKeepsThem) {
    // The ways out of the panel, each as the buttons to press in order. The restart goes through
    // the loading overlay, so it needs a second press.
    const std::vector<std::vector<std::string>> leaves{{"GameOverHomeButton"},
                                                       {"GameOverRestartButton", "LoadingNoThanksButton"}};
    for (const std::vector<std::string>& leave : leaves) {
        SCOPED_TRACE(leave.front());
        stats().SetHighScore(100000);
        stats().SetCoinsCount(1000);
        // The crash helper writes the 40 coins into the run's count only and not into the balance,
        // so the reward alone takes it from 1000 to 1040.
        CrashWith(10, 40);
        RunOutTheCountdown();
        ASSERT_TRUE(Press("DoubleCoinsButton"));
        screenButtonToWatch = "DoubleCoinsVideoWatchButton";
        commits.clear();
        WatchTheVideo();
        // Read from the preferences and not from the running game's stats, since what counts is
        // the value that outlives the scene.
        EXPECT_EQ(prefs.GetInt("coins"), 1040) << "stored as the reward arrives";
        EXPECT_EQ(CommitsWith(commits, "coins").size(), 1u);
        for (const std::string& button : leave) ASSERT_TRUE(Press(button)) << button;
        // Covers both exits, including the new run after a restart; the balance must be neither
        // lost nor paid again.
        RunSeconds(6.0);
        EXPECT_EQ(prefs.GetInt("coins"), 1040);
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, DoubleCoinsIsOfferedOnlyForARunWithCoins) {
    // A single coin is enough for the offer; with none there is nothing to double.
    for (const int runCoins : {0, 1}) {
        SCOPED_TRACE(runCoins);
        stats().SetHighScore(100000);
        CrashWith(10, runCoins);
        RunOutTheCountdown();
        EXPECT_EQ(Shows(over().Coin2XBtn), runCoins > 0);
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, TheDoubleCoinsVideoDoublesTheRunsCoinsAndBanksTheExtraOnce) {
    stats().SetHighScore(100000);
    stats().SetCoinsCount(1000);
    CrashWith(10, 40);
    RunOutTheCountdown();
    ASSERT_TRUE(Press("DoubleCoinsButton"));
    EXPECT_TRUE(Shows(over().rewardedpopups));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "time stops while the offer is open";
    screenButtonToWatch = "DoubleCoinsVideoWatchButton";
    WatchTheVideo();
    EXPECT_EQ(video->shown, 1);
    RunSeconds(0.6);
    // The run's count goes from 40 to 80, but only the added 40 go to the balance.
    EXPECT_EQ(GamePlayGUI::Instance()->coinsCollected, 80);
    EXPECT_EQ(over().coinText->text, "80");
    EXPECT_EQ(stats().CoinsCount(), 1040) << "the extra 40 are banked";
    EXPECT_FALSE(over().doubleCoins->interactable);
    // A further reward without a new video, as if the callback came twice. The balance must stay
    // as it is.
    AdsManager::Instance()->RewardUser();
    RunSeconds(1.1);
    EXPECT_EQ(stats().CoinsCount(), 1040) << "paid once";
}

TEST_F(GameOverTest, ADoubleRewardFromTheHudIsBankedAndCountsAgainAtTheNextGameOver) {
    stats().SetHighScore(100000);
    stats().SetCoinsCount(500);
    CrashWith(10, 25);
    RunOutTheCountdown();
    ASSERT_TRUE(Press("GameOverRestartButton"));
    EXPECT_TRUE(Shows(over().Loading));
    RecordingVideo::MarkReady();
    ASSERT_TRUE(Press("LoadingDouble2xButton"));
    EXPECT_EQ(video->shown, 1);
    AdsManager::Instance()->RewardUser();
    // The reward is paid on the overlay at once: 500 + 25 = 525, and the run's coins are shown as
    // 50.
    EXPECT_EQ(stats().CoinsCount(), 525);
    EXPECT_EQ(over().coinText->text, "50");
    RunSeconds(5.2);
    ASSERT_TRUE(GameManager::is2xRewardEnabled) << "a video paid on the overlay leads into the next run";
    RunUntilPlaying();
    // The doubling carries over into this run: its 30 coins are shown as 60, and the extra 30 take
    // the balance from 525 to 555. The flag is cleared in doing so, so a third run would not be
    // doubled.
    Crash(10, 30);
    EXPECT_FALSE(GameManager::is2xRewardEnabled);
    EXPECT_EQ(over().coinText->text, "60");
    EXPECT_EQ(stats().CoinsCount(), 555);
}

TEST_F(GameOverTest, AskingForTheDoubleCoinsVideoWithNoneReadyStillLeadsIntoTheNextRun) {
    stats().SetHighScore(100000);  // no best-score fanfare over the panel
    CrashWith(10, 25);
    RunOutTheCountdown();
    const Ref<HudController> hud = HudController::Instance();
    ASSERT_TRUE(Press("GameOverRestartButton"));
    // No video was marked ready, so none is shown, but the press must not leave the player stuck
    // on the overlay.
    ASSERT_TRUE(Press("LoadingDouble2xButton"));
    EXPECT_EQ(video->shown, 0);
    RunSeconds(5.2);
    EXPECT_NE(HudController::Instance(), hud) << "the next run";
}

TEST_F(GameOverTest, ARevivePlacesTheRunnerInTheWorld) {
    struct Case {
        const char* name;
        bool trainx;
        bool temporaryTrain;
        glm::vec3 expected;
    };
    // The world position of the revive point built below: its holder at 600 plus the local 310.
    const glm::vec3 revivePoint{0.0f, 0.0f, 910.0f};
    const Case cases[] = {{"Trainx", true, false, revivePoint}, {"TempPatchTrain", false, true, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats().SetHighScore(100000);
        BeginNormalRun();
        RunUntilPlaying();
        GameObject& holder = engine.CreateObject("Holder");
        holder.transform().SetPosition({0.0f, 0.0f, 600.0f});
        gameplay().rePositioning->transform().SetParent(&holder.transform(), false);
        gameplay().rePositioning->transform().SetLocalPosition({0.0f, 0.0f, 310.0f});
        // The two flags choose where the runner is put: the first sends it to the revive point,
        // the second moves it forward from where it crashed by the manager's zAxis.
        gameplay().brigeDetection = c.trainx;
        PlayerCollisionDetector::playerColliderOnWhichPatch = c.temporaryTrain;
        manager().zAxis = 25.0f;
        Crash(500, 0);
        // Read after the crash helper has moved the runner and before the revive moves it again.
        const glm::vec3 before = runner().transform().position();
        screenButtonToWatch = "ReviveVideoWatchButton";
        ASSERT_TRUE(Press("ReviveVideoButton"));
        WatchTheVideo();
        // Read before more time passes, since the revived runner soon runs on and its position
        // would no longer match exactly.
        const glm::vec3 at = runner().transform().position();
        if (c.trainx) {
            EXPECT_EQ(at, c.expected);
        } else {
            // Here the runner keeps its lane and height and moves 25 ahead. The flag is cleared,
            // so the next revive does not use it again.
            EXPECT_EQ(at, before + glm::vec3(0.0f, 0.0f, 25.0f));
            EXPECT_FALSE(PlayerCollisionDetector::playerColliderOnWhichPatch);
        }
        RunSeconds(0.35);
        EXPECT_EQ(manager().currentState, ScreenState::HUDController) << "back into the run";
        EXPECT_FALSE(gameplay().brigeDetection);
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, AFreeReviveChargesNothingAndOnlyTheInGameOneSilencesTheRunnerUntilTheCollidersReturn) {
    struct Case {
        const char* name;
        void (GameOverPannel::*revive)();
        bool silenced;
    };
    const Case cases[] = {{"RUNAGAIN", &GameOverPannel::RUNAGAIN, false},
                          {"ContinioueInGameCallBack", &GameOverPannel::ContinioueInGameCallBack, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats().SetHighScore(100000);
        BeginNormalRun();
        RunUntilPlaying();
        Crash(100, 0);
        stats().SetCoinsCount(300);
        // Set to a mode other than -1, so the check after the call shows that the revive resets
        // it.
        GameManager::CURRMODE = GameManager::CONTINIOUS;
        (over().*c.revive)();
        EXPECT_EQ(GameManager::CURRMODE, -1);
        EXPECT_EQ(stats().CoinsCount(), 300);
        // The reference is used only until the scene is loaded again, which replaces the runner.
        const auto& controller = *runner().controller;
        // Only one of the two revives switches the controller's collisions off; the wait further
        // down shows them back on.
        EXPECT_EQ(controller.detectCollisions(), !c.silenced);
        RunSeconds(0.35);
        EXPECT_EQ(manager().currentState, ScreenState::HUDController);
        EXPECT_EQ(Game::gameState, Game::GameState::Playing);
        RunSeconds(7.0);
        EXPECT_TRUE(controller.detectCollisions()) << "collisions are back 7 s after the revive";
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

TEST_F(GameOverTest, HomeAndRestartAreSentAndLeaveByLoadingTheScene) {
    stats().SetHighScore(100000);
    CrashWith(10, 0);
    RunOutTheCountdown();
    ASSERT_TRUE(Press("GameOverHomeButton"));
    EXPECT_EQ(Events("HomeGameOver"), 1);
    // Kept from before the exit: it turns false once the scene load has destroyed the screen.
    const Ref<GameOverPannel> screen = GameOverPannel::Instance();
    RunSeconds(3.1);
    EXPECT_FALSE(screen);
    EXPECT_EQ(manager().currentState, ScreenState::MainMenu);

    // The restart number in the event name goes on counting across scene loads, so the second
    // round sends Restart_2 and each name occurs once.
    for (int restart = 1; restart <= 2; ++restart) {
        CrashWith(10, 0);
        RunOutTheCountdown();
        ASSERT_TRUE(Press("GameOverRestartButton"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(Events("Restart_" + std::to_string(restart)), 1);
        ASSERT_TRUE(Press("LoadingNoThanksButton"));
        RunSeconds(5.2);
        EXPECT_EQ(manager().currentState, ScreenState::HUDController) << "the next run starts at once";
        engine.LoadSceneNow("Game");
        RunFrames(1);
    }
}

}  // namespace

namespace {

// The offer of a video at the game over, and the press that opens it.
struct VideoOfferCase {
    const char* name;
    // The double-coins button is on the panel that follows the countdown, while the video revive
    // is offered during it.
    bool afterCountdown;
    std::string open;
    std::string watch;
    std::string close;
};

TEST_F(GameOverTest, WithoutAVideoTheWatchButtonsAreGreyedATapSaysSoAndALoadedVideoTurnsThemOn) {
    const std::vector<VideoOfferCase> cases{
        {"revive", false, "ReviveVideoButton", "ReviveVideoWatchButton", "ReviveVideoCloseButton"},
        {"double coins", true, "DoubleCoinsButton", "DoubleCoinsVideoWatchButton", "DoubleCoinsVideoCloseButton"},
    };
    for (const VideoOfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow("Game");
        RunFrames(1);
        stats().SetHighScore(100000);
        // The 40 coins are needed for the second case, as a run without coins has no double-coins
        // button.
        CrashWith(10, 40);
        if (c.afterCountdown) RunOutTheCountdown();
        RecordingVideo::MarkReady();
        ASSERT_TRUE(Press(c.open));
        // The point is taken while the button can be pressed, so that the later tap can hit the
        // same spot when it is grey.
        const std::optional<glm::vec2> at = ui.FingerPoint(c.watch);
        ASSERT_TRUE(at) << "on screen with a video ready";

        video->configuration.AdReady(false);  // the video went; no other has loaded
        RunFrames(1);
        EXPECT_FALSE(FingerCanPress(ui, c.watch)) << "greyed";
        const int shown = video->shown;
        // A tap at a screen position, because pressing by name would not show what a finger on the
        // greyed button does.
        FingerTap(engine, *input, *at);
        EXPECT_TRUE(VideoNoticeShown(engine)) << "a tap on the greyed button tells why";
        EXPECT_EQ(video->shown, shown);
        EXPECT_TRUE(FingerCanPress(ui, c.close))
            << "the offer stays open";

        // The offer is neither closed nor opened again here; one frame with a ready video has to
        // be enough to turn the button on.
        RecordingVideo::MarkReady();
        RunFrames(1);
        EXPECT_TRUE(FingerCanPress(ui, c.watch)) << "on again by itself";
        ASSERT_TRUE(Press(c.watch));
        EXPECT_EQ(video->shown, shown + 1);
        // Completes the video, so that the case does not end with a reward still waiting.
        AdsManager::Instance()->RewardUser();
        RunFrames(1);
    }
}

}  // namespace
