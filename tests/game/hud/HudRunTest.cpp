/*
 * Plays whole runs through the HUD, frame by frame, and checks what the player would see: the
 * countdown, the tutorial pictures, hints, pausing, power-up drops, leaving a run and the unicorn
 * save. The stored "Tutorial" value picks the kind of run, so it is written before the run begins.
 * From there a test presses widgets by name or calls the HUD directly, advances simulated time,
 * and reads results back from the HUD, the runner, the game state and the global time scale. Timed
 * effects are mostly checked on both sides of their deadline, just before and just after.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Reads the engine's clock, which moves in whole frames, so intervals taken from it are compared
// with a tolerance of about a frame or more.
double Now(engine::Engine& e) { return e.time().time; }

class HudRun : public HudFixture {
protected:
    // The tutorial is done and hurdles are out of the way, so a run goes on for as long as a
    // test needs.
    void BeginNormalRun() {
        // Both settings must come before BeginRun: with the key missing, the run would start on
        // the tutorial track instead.
        prefs.SetInt("Tutorial", 1);
        PlayerCollisionDetector::hurdlesIgnored = true;
        BeginRun();
    }

    // A count, not a yes or no, lets the tutorial test demand that two pictures never overlap as
    // well as pick the pace for exactly one.
    int PicturesShown() const {
        const auto& pictures = HudController::Instance()->tutorialImages;
        return static_cast<int>(std::count_if(pictures.begin(), pictures.end(),
                                              [](const Ref<engine::Image>& p) { return p->gameObject().activeSelf(); }));
    }
};

TEST_F(HudRun, TheCountdownShowsThreeTwoOneAndStartsTheRunOnTheFourthTick) {
    prefs.SetInt("Tutorial", 1);
    BeginRun();
    // Filled together in the callback, so at[i] is the moment texts[i] appeared.
    std::vector<std::string> texts;
    std::vector<double> at;
    // Added after BeginRun and still expected to hear "3", so the first tick must come in a later
    // frame and not inside BeginRun.
    hud().countdownShown.Add([&](const std::string& text) {
        texts.push_back(text);
        at.push_back(Now(engine));
        // Checked inside the callback: the label must hold the new text, and its panel must be up,
        // before listeners are told.
        EXPECT_EQ(hud().countDownText->text, text);
        EXPECT_TRUE(hud().countDownText->transform().parent()->gameObject().activeSelf());
    });
    const float startZ = runner().transform().position().z;
    double playingAt = 0.0;
    // The limit of 600 frames, ten seconds at sixty a second, makes a countdown that never ends
    // fail below instead of hanging.
    for (int frame = 0; frame < 600 && Game::gameState != Game::GameState::Playing; ++frame) {
        // Compared before the frame is run, so the frame that switches to Playing may already move
        // the runner.
        EXPECT_EQ(runner().transform().position().z, startZ) << "the runner waits for the countdown";
        RunFrames(1);
        playingAt = Now(engine);
    }
    // Fatal on a mismatch, because the lines below index the times of all three texts.
    ASSERT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(at[1] - at[0], 1.2, 0.02);
    EXPECT_NEAR(at[2] - at[1], 1.2, 0.02);
    // Ticks are 1.2 s apart: "3" at t, "2" at t + 1.2, "1" at t + 2.4, and play at t + 3.6. The
    // tolerance of 0.02 is a little over one frame of a sixtieth.
    EXPECT_NEAR(playingAt - at[2], 1.2, 0.02) << "the fourth tick starts the run";
    EXPECT_FALSE(hud().countDownText->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(ScriptDontDestory::Instance()->firstcoinsSave, 100);

    RunSeconds(5.0);
    EXPECT_EQ(texts.size(), 3u) << "the countdown runs once";
    EXPECT_GT(runner().transform().position().z, startZ + 100.0f);
}

TEST_F(HudRun, OnAFreshStoreTheRunTeachesEachPictureAndThenGoesOnOnTheNormalTrack) {
    PlayerCollisionDetector::hurdlesIgnored = true;  // the gestures themselves are not under test
    int themeRuns = 0;
    // Subscribed before the run begins, so a normal track started too early would be counted as
    // well.
    PlatformManager::instance->themeRunStarted.Add([&](int) { ++themeRuns; });
    BeginRun();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs.GetInt("Tutorial", -1), 0) << "a fresh store gets the key at the run's start";
    ASSERT_TRUE(engine.Find("tutorial track"));
    RunUntilPlaying();

    std::vector<int> shownInOrder;
    // Starts all false, so a picture already up in the first frame looked at still counts as newly
    // shown.
    std::vector<bool> wasShowing(hud().tutorialImages.size(), false);
    // From a gesture's arrow until its row is passed the game may run slower still.
    const TutorialManager& hints = *TutorialManager::Instance;
    const auto arrowUp = [&] {
        return hints.upArrow->gameObject().activeSelf() || hints.DownArrow->gameObject().activeSelf() ||
               hints.LeftRight->activeSelf();
    };
    bool arrowWasUp = false;
    // True from an arrow's appearance until the time scale is back at the lesson's pace. Meanwhile
    // the scale must be below that pace but above zero; otherwise it must equal the pace.
    bool cuePaced = false;
    // The track joins at 1800, so 1900 lets the runner cross onto the normal track; the 120 s
    // limit ends a run that gets stuck.
    while (runner().transform().position().z < 1900.0f && Now(engine) < 120.0) {
        RunFrames(1);
        const float lessonPace = PicturesShown() == 1 ? 0.5f : 1.0f;
        // This must precede the reset below. An arrow that appears while the scale still equals
        // the lesson's pace is cleared in the same frame, so a slowdown that arrived a frame later
        // would fail the strict check.
        if (arrowUp() && !arrowWasUp) cuePaced = true;
        arrowWasUp = arrowUp();
        // Exact comparison works here because 0.5 and 1 are both exact as floats.
        if (engine::Time::timeScale() == lessonPace) cuePaced = false;
        for (std::size_t i = 0; i < wasShowing.size(); ++i) {
            const bool showing = hud().tutorialImages[i]->gameObject().activeSelf();
            if (showing && !wasShowing[i]) {
                shownInOrder.push_back(static_cast<int>(i));
                // With four pictures, 0 to 2 must find the key still 0 and no normal track;
                // picture 3 must find the key at 1 and one track started. So the tutorial is
                // marked done when the last picture appears, not when it goes.
                const bool last = i + 1 == wasShowing.size();
                EXPECT_EQ(prefs.GetInt("Tutorial"), last ? 1 : 0) << "picture " << i;
                EXPECT_EQ(themeRuns, last ? 1 : 0) << "the normal track starts with the last picture";
            }
            wasShowing[i] = showing;
        }
        EXPECT_LE(PicturesShown(), 1);
        const float z = runner().transform().position().z;
        if (cuePaced) {
            EXPECT_LT(engine::Time::timeScale(), lessonPace) << "slower from an arrow to its row, at z " << z;
            EXPECT_GT(engine::Time::timeScale(), 0.0f) << z;
        } else {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), lessonPace)
                << "half speed from a show trigger to its hide trigger, at z " << z;
        }
        EXPECT_FALSE(hud().doubleTapGamePlayIcon->activeSelf()) << "the lessons teach the double tap themselves";
    }
    EXPECT_EQ(shownInOrder, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_GE(hud().tutorialImages.size(), 4u);
    EXPECT_EQ(manager().gameStats->FirstTimeDoubleTapIconShow(), 1);
    EXPECT_EQ(themeRuns, 1);
    ASSERT_FALSE(PlatformManager::instance->platformArrayList.empty());
    EXPECT_FLOAT_EQ(PlatformManager::instance->platformArrayList.front()->transform().position().z, 1800.0f)
        << "the normal track joins the end of the tutorial track";
    EXPECT_GT(runner().transform().position().z, 1800.0f);
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
}

TEST_F(HudRun, OnceTheTutorialIsDoneRunsStartOnTheNormalTrackWithoutHints) {
    BeginNormalRun();
    EXPECT_FALSE(engine.Find("tutorial track"));
    EXPECT_FALSE(PlatformManager::instance->platformArrayList.empty());
    // Called directly, without a trigger, to show that the manager itself keeps the arrows hidden
    // once the tutorial is done.
    TutorialManager::Instance->JumpText();
    TutorialManager::Instance->TiltLeftRight();
    EXPECT_FALSE(TutorialManager::Instance->upArrow->gameObject().activeSelf());
    EXPECT_FALSE(TutorialManager::Instance->LeftRight->activeSelf());
}

TEST_F(HudRun, TheDoubleTapHintShowsOnlyWithAChargeAndLeavesOnceUsedOrAfterAFewSeconds) {
    struct Case {
        const char* name;
        int charges;
        bool ride;  // a double tap starts the unicorn a second into the run
    };
    // Right after the start the hint is hidden, shown, shown; a second later hidden, shown,
    // hidden; in the end hidden in each case.
    const Case cases[] = {{"no charge", 0, false}, {"charges, unused", 2, false}, {"charges, ridden", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginNormalRun();
        // Set after the run has begun but before play, so the hint has to go by the charges held
        // when play starts.
        manager().gameStats->SetUnicornPurchase(c.charges);
        RunUntilPlaying();
        // Fetched again for each case, since each begins a run of its own.
        const engine::Ref<GameObject> hint = hud().doubleTapGamePlayIcon;
        EXPECT_EQ(hint->activeSelf(), c.charges > 0);
        RunSeconds(1.0);
        if (c.ride) {
            manager().UnicornActiveOnDoubleTap();
            RunFrames(1);
            EXPECT_FALSE(hint->activeSelf()) << "gone once used";
        }
        EXPECT_EQ(hint->activeSelf(), c.charges > 0 && !c.ride);
        // A second of the hint's time is already gone, so this ends about a second past its limit.
        RunSeconds(HudController::kDoubleTapHintSeconds);
        EXPECT_FALSE(hint->activeSelf());
    }
}

TEST_F(HudRun, PauseStopsTheRunnerAtOnceAndTimeASecondLaterUntilResume) {
    BeginNormalRun();
    RunUntilPlaying();
    RunSeconds(1.0);
    // Kept because pausing sets the runner's speed to zero, and resuming must bring back exactly
    // this value.
    const float speed = runner().speed;
    ASSERT_GT(speed, 0.0f);

    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(hud().pausePanel->activeSelf());
    EXPECT_FALSE(hud().pauseButton->IsInteractable());
    EXPECT_EQ(runner().speed, 0.0f);
    // This flag is false once the pause has begun and true once Resume is pressed, so it can't be
    // read as "the game is paused".
    EXPECT_FALSE(HudController::onPause);
    // Brackets the freeze, due one second after the press: at 0.9 s time still runs, at 1.1 s it
    // has stopped.
    RunSeconds(0.9);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the world stands still, time still runs";
    RunSeconds(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Press("PauseButton")) << "the panel is over it, and it is off";

    ASSERT_TRUE(Press("ResumeButton"));
    EXPECT_FALSE(hud().pausePanel->activeSelf());
    EXPECT_TRUE(HudController::onPause);
    std::vector<std::string> counted;
    // The wait is added up in sixtieths, one per frame, and stops 0.05 s, or three frames, short
    // of the end, so the world must still be frozen at each check.
    for (double waited = 0.0; waited < HudController::kResumeSeconds - 0.05; waited += 1.0 / 60.0) {
        ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the world moved during the count";
        ASSERT_EQ(runner().speed, 0.0f);
        // Notes a text only when it differs from the last one, so a digit held for many frames is
        // listed once.
        if (counted.empty() || counted.back() != hud().countDownText->text) counted.push_back(hud().countDownText->text);
        RunFrames(1);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
    // Carries the wait from about 0.05 s before the end of the count to about 0.05 s after it.
    RunSeconds(0.1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(runner().speed, speed);
    EXPECT_FALSE(hud().pauseButton->IsInteractable()) << "not again within a second";
    RunSeconds(1.05);
    EXPECT_TRUE(hud().pauseButton->IsInteractable());
}

TEST_F(HudRun, ResumingWithinASecondOfPauseCancelsTheFreeze) {
    BeginNormalRun();
    RunUntilPlaying();
    ASSERT_TRUE(Press("PauseButton"));
    // Half the delay before the freeze, so it is still pending when Resume is pressed.
    RunSeconds(0.5);
    ASSERT_TRUE(Press("ResumeButton"));
    RunSeconds(HudController::kResumeSeconds + 0.05);
    // Two more seconds are checked frame by frame, so a late freeze left over from the pause can't
    // slip by.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "frame " << frame;
    }
}

TEST_F(HudRun, EveryFifteenSecondsAPowerUpLands200AheadInALane) {
    // With today's word complete no letter takes a power-up's turn.
    prefs.SetInt("LastDay", kTestDay.DayOfYear());
    prefs.SetInt("GetCurrentDayChellengedPrefs", 0);
    prefs.SetInt("Tallyhold:bool:isChallengeCompletePrefs", 1);
    BeginNormalRun();
    const auto drops = [this] { return engine.FindGameObjectsWithTag(kDropName); };
    for (int frame = 0; frame < 600 && Game::gameState != Game::GameState::Playing; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(drops().empty()) << "nothing drops before the run starts";
    }
    const double start = Now(engine);
    std::vector<double> at;
    std::size_t seen = 0;
    float cameraZ = gameplay().mainCamera->transform().position().z;
    // Long enough for drops at 3, 18 and 33 s, and over well before a fourth would be due at 48.
    while (Now(engine) - start < 34.0) {
        // Read before the frame runs, so it may lag the camera position the drop was placed from;
        // the tolerance of 2 on z allows for that frame's travel.
        cameraZ = gameplay().mainCamera->transform().position().z;
        RunFrames(1);
        const std::vector<Ref<GameObject>> now = drops();
        if (now.size() == seen) continue;
        // The count may only grow by one at a time. Two drops in one frame, or an earlier one
        // removed, would fail here, and the last entry is then taken as the new drop.
        ASSERT_EQ(now.size(), seen + 1);
        seen = now.size();
        at.push_back(Now(engine) - start);
        const glm::vec3 p = now.back()->transform().position();
        const auto& lanes = manager().lanePositions;
        // An exact match, so x must be one of the lane positions itself and not merely close to
        // one.
        EXPECT_NE(std::find(lanes.begin(), lanes.end(), p.x), lanes.end()) << p.x;
        EXPECT_FLOAT_EQ(p.y, -1.2f);
        EXPECT_NEAR(p.z, cameraZ + 200.0f, 2.0f);
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 3.0, 0.05);
    EXPECT_NEAR(at[1], 18.0, 0.05);
    EXPECT_NEAR(at[2], 33.0, 0.05);
}

TEST_F(HudRun, HomeFromThePausePanelShowsTheLoadingOverlayAndReturnsToTheMainMenu) {
    BeginNormalRun();
    RunUntilPlaying();
    ASSERT_TRUE(Press("PauseButton"));
    // Past the one-second delay, so Home is pressed while time is stopped and has to start it
    // again.
    RunSeconds(1.5);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Press("HomeButton"));
    EXPECT_TRUE(hud().Loading->activeSelf());
    EXPECT_FALSE(hud().popup2xLoading->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The reference turns false when its HUD is destroyed, which is how the reload is noticed.
    // Instance() could not show it, as it may already give the next HUD.
    const Ref<HudController> thisRun = HudController::Instance();
    // Home reloads the scene after three seconds: the old HUD lives at 2.9 s and is gone at 3.1 s.
    RunSeconds(2.9);
    EXPECT_TRUE(thisRun);
    RunSeconds(0.2);
    EXPECT_FALSE(thisRun) << "the scene was loaded again";
    EXPECT_EQ(manager().currentState, ScreenState::MainMenu);
    RunSeconds(3.0);
    EXPECT_EQ(manager().currentState, ScreenState::MainMenu) << "home never turns into a new run";
    EXPECT_FALSE(ScriptDontDestory::Instance()->checkFromGameOver);
}

TEST_F(HudRun, RestartWithoutTheOfferKeepsTheBestScoreAndStartsTheNextRunFiveSecondsLater) {
    BeginNormalRun();
    RunUntilPlaying();
    RunSeconds(3.0);
    // Read before the pause and compared with the stored best later, so no points may be added in
    // between.
    const int score = GamePlayGUI::Instance()->score;
    ASSERT_GT(score, 0);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(Press("RestartButton"));  // within the second before the pause freezes time
    EXPECT_TRUE(hud().Loading->activeSelf());
    EXPECT_TRUE(hud().popup2xLoading->activeSelf()) << "the double-coins offer is on the overlay";

    ASSERT_TRUE(Press("NoThanksButton"));
    EXPECT_FALSE(hud().popup2xLoading->activeSelf());
    EXPECT_EQ(manager().gameStats->HighScore(), score);
    const Ref<HudController> thisRun = HudController::Instance();
    // The five seconds run from declining the offer: still the old scene at 4.9 s, the new one at
    // 5.1 s.
    RunSeconds(4.9);
    EXPECT_TRUE(thisRun);
    RunSeconds(0.2);
    EXPECT_FALSE(thisRun);
    const Ref<HudController> nextRun = HudController::Instance();
    ASSERT_TRUE(nextRun) << "the reloaded scene opens the run's HUD at once";
    EXPECT_EQ(manager().currentState, ScreenState::HUDController);
    EXPECT_FALSE(ScriptDontDestory::Instance()->checkFromGameOver) << "used up by the new scene";
}

TEST_F(HudRun, TheDoubleCoinsOfferAsksForAVideoAndItsRewardDoublesTheRunsCoinsAndBanksTheExtra) {
    BeginNormalRun();
    hud().ReStart();
    RunFrames(1);
    ASSERT_TRUE(Press("Double2xButton"));
    EXPECT_EQ(GameManager::CURRMODE, GameManager::DOUBLEREWARD);

    GamePlayGUI& gui = *GamePlayGUI::Instance();
    // Set after ReStart, so anything it banked is overwritten and only the reward is measured: 7
    // doubles to 14 in the run, and the stored 40 gains the extra 7 to make 47.
    gui.coinsCollected = 7;
    manager().gameStats->SetCoinsCount(40);
    hud().Rewarded2xRewarded();
    EXPECT_EQ(gui.coinsCollected, 14);
    EXPECT_TRUE(GameManager::is2xRewardEnabled);
    EXPECT_EQ(manager().gameStats->CoinsCount(), 47) << "the run's coins were banked once; the extra seven join them";
}

// Counts what touched its object.
class Touches : public engine::Behaviour {
public:
    int count = 0;

protected:
    // Counts whatever enters without telling colliders apart, so exactly 0 means that nothing of
    // the runner touched the car.
    void OnTriggerEnter(engine::Collider&) override { ++count; }
};

// Through the physics: the next car of the same train, met half a second after the save,
// touches nothing of the runner, its detector box included; one met after the second does.
TEST_F(HudRun, TheUnicornBadgeShowsTheStoredChargesFromTheCountdownOn) {
    prefs.SetInt("Tutorial", 1);
    manager().gameStats->SetUnicornPurchase(7);
    BeginRun();
    RunFrames(2);
    // Guards the point of the test: the badge must be right during the countdown, before play
    // could refresh it.
    ASSERT_NE(Game::gameState, Game::GameState::Playing) << "the countdown is over already";
    EXPECT_EQ(hud().unicronPurchaseNo->text, "7");
}

TEST_F(HudRun, TheUnicornSaveGivesASecondOfGraceToTheWholeRunner) {
    BeginNormalRun();
    RunUntilPlaying();
    // Set by hand so that the save has a ride to use up, without playing through one.
    PlayerPowerManager::instance->isUnicornRunPower = true;
    hud().DoubleTapSavePlayer();
    const auto carAtTheRunner = [&]() -> Touches& {
        GameObject& car = engine.CreateObject("next car");
        car.SetTag("Train");
        // One unit ahead with a box four long, so the car is already upon the runner when it
        // appears and does not have to be reached.
        car.transform().SetPosition(runner().transform().position() + glm::vec3(0.0f, 1.0f, 1.0f));
        car.AddComponent<engine::BoxCollider>().SetSize({2.0f, 3.0f, 4.0f});
        return car.AddComponent<Touches>();
    };
    RunSeconds(0.5);
    Touches& during = carAtTheRunner();
    RunSeconds(0.2);
    EXPECT_EQ(during.count, 0) << "touched during the grace";
    // Removed so that the first car can't be touched once the grace ends.
    engine::Destroy(during.gameObject());
    // Brings the time since the save to 1.2 s; the first car was there from 0.5 to 0.7 s, inside
    // the second of grace.
    RunSeconds(0.5);
    Touches& after = carAtTheRunner();
    RunSeconds(0.2);
    EXPECT_GT(after.count, 0) << "touched once the grace is over";
}

TEST_F(HudRun, WhenTheUnicornRunAbsorbsAHitTheRunnerRunsOnAndIsUntouchableForASecond) {
    BeginNormalRun();
    RunUntilPlaying();
    // The flag and the two models are set as they stand during a ride, so the save has all three
    // to undo.
    PlayerPowerManager::instance->isUnicornRunPower = true;
    runner().unicornFBX->SetActive(true);
    runner().playerFBX->SetActive(false);

    hud().DoubleTapSavePlayer();
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    EXPECT_FALSE(PlayerPowerManager::instance->isUnicornRunPower);
    EXPECT_FALSE(runner().unicornFBX->activeSelf());
    EXPECT_TRUE(runner().playerFBX->activeSelf());
    const auto controller = gameplay().player->GetComponent<engine::CharacterController>();
    EXPECT_FALSE(controller->detectCollisions());
    // At 0.9 s the runner still passes through things, and at 1.1 s collisions are back.
    RunSeconds(0.9);
    EXPECT_FALSE(controller->detectCollisions());
    RunSeconds(0.2);
    EXPECT_TRUE(controller->detectCollisions());
}

}  // namespace
