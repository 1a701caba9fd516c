/*
 * Checks the rules of a run on the game scene: how it ends, how coins and score count, how the
 * view distance shrinks, what protects a revived runner and how a run starts again. Tests place
 * the runner along z, send trigger contacts or set the shared game state, then read the managers,
 * the HUD labels and the navigation stack. Coins count at the contact itself, while a test that
 * moves the runner runs a frame before it reads the score. Delays are pinned by one reading
 * shortly before and one shortly after the expected moment.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/CharacterOwnership.h"
#include "game/track/PlatformManager.h"
#include "tests/game/gameplay/RunCoreFixture.h"

namespace {

// Far runs stop at the largest score instead of wrapping or going undefined.
TEST(ScoreAt, SaturatesAtTheLargestInt) {
    // Character 0 scores z less 2, never below 0: 102 gives 100 and 1 gives 0. Character 3 scores
    // three times z without that offset, so 100 gives 300. A z of 1.0e9 would still fit an int for
    // character 0; it is the tripling that takes it past the limit.
    const struct {
        float z;
        int playerSelect;
        int score;
    } cases[] = {{102.0f, 0, 100}, {100.0f, 3, 300}, {1.0f, 0, 0}, {3.0e9f, 0, 2147483647},
                 {1.0e9f, 3, 2147483647}, {1.0e30f, 0, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(GamePlayGUI::ScoreAt(c.z, c.playerSelect), c.score);
    }
}

using Tags = std::vector<std::string>;

class RunCore : public RunCoreFixture {
protected:
    std::vector<ScreenState> Stack() { return MenuManager::Instance()->navigationStates(); }
    // Sets the position the score is worked out from; the score and its label follow when the next
    // frame runs.
    void PlaceRunnerAt(float z) { runner().transform().SetPosition({0.0f, 0.0f, z}); }
};

TEST_F(RunCore, TheSceneStartsInTheStartPhaseWithTheGameplayMusic) {
    EXPECT_EQ(Game::gameState, Game::GameState::Start);
    EXPECT_FLOAT_EQ(sound().BGM->volume, 1.0f);
    EXPECT_EQ(sound().BGM->clip, sound().bgm) << "started while the main menu is the current screen";
    EXPECT_EQ(Stack(), (std::vector<ScreenState>{ScreenState::MainMenu, ScreenState::HUDController}))
        << "without a run again the scene waits in the main menu, which this fixture left for the HUD";
}

TEST_F(RunCore, AHurdleOnTheRunnersLaneEndsTheRunAndTheGameOverScreenOpensASecondLater) {
    Thing("SmallBarigade", {0.0f, 0.0f, 20.0f});
    Play();
    double crashedAt = -1.0;
    // The limit of 120 frames keeps a missed barricade from looping forever; crashedAt then stays
    // negative and the assertion below stops the test.
    for (int frame = 0; frame < 120 && crashedAt < 0.0; ++frame) {
        RunFrames(1);
        if (Game::gameState == Game::GameState::GameOver) crashedAt = engine.time().time;
    }
    ASSERT_GE(crashedAt, 0.0) << "the runner never reached the barricade";
    EXPECT_TRUE(DeathOnePlaying());
    EXPECT_EQ(hits, Tags{"SmallBarigade"});
    const float zAtCrash = position().z;
    // The two readings, at 0.9 s and 1.1 s after the crash, leave room for whole frames around the
    // one-second delay.
    RunSeconds(0.9);
    EXPECT_FALSE(ShownState(ScreenState::GameOver));
    EXPECT_FLOAT_EQ(position().z, zAtCrash) << "a crashed runner stands still";
    RunSeconds(0.2);
    EXPECT_TRUE(ShownState(ScreenState::GameOver));
    EXPECT_EQ(manager().currentState, ScreenState::GameOver);
    EXPECT_TRUE(ShownState(ScreenState::HUDController)) << "the game-over popup leaves the HUD alive";
}

TEST_F(RunCore, TwoHurdlesTouchedInOneFrameEndTheRunOnce) {
    // Both boxes lie at the origin and are 4 wide, so they overlap the box under the standing
    // runner together instead of one after the other.
    Thing("SmallBarigade", {0.0f, 0.0f, 0.0f}).SetSize({4.0f, 2.0f, 1.0f});
    Thing("Train", {0.0f, 0.0f, 0.0f}).SetSize({4.0f, 4.0f, 1.0f});
    Game::gameState = Game::GameState::Start;  // standing still, so both touch in the same step
    RunFrames(3);
    // The detector reports both contacts, so ending the run once is not a matter of the second
    // hurdle going unnoticed.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Game::gameState, Game::GameState::GameOver);
    EXPECT_TRUE(DeathOnePlaying());
    // Well past the second the game-over screen needs, so a second opening would show in the stack
    // by now.
    RunSeconds(3.0);
    EXPECT_EQ(Count(Stack(), ScreenState::GameOver), 1);
}

TEST_F(RunCore, CoinsAreBankedTheMomentTheyArePickedUp) {
    struct Case {
        int character;
        bool doubleCoins;
        int worth;
    };
    // Character 1 doubles a coin and so does the power, which makes 4 together. The other
    // characters get 1, or 2 with the power.
    const std::vector<Case> cases{{0, false, 1}, {0, true, 2}, {1, false, 2}, {1, true, 4},
                                  {2, false, 1}, {2, true, 2}, {3, false, 1}, {3, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + (c.doubleCoins ? " with double coins" : ""));
        SetCharacterOwned(c.character);
        stats().SetPlayerSelect(c.character);
        powers().isDoubleCoinsEnabled = c.doubleCoins;
        // The cases share one scene, so both counts are put back before each. The bank starts at
        // 57 rather than 0 to show that coins are added to what is there: at a worth of 4 it reads
        // 61 after the first coin and 77 after the fifth.
        gui->coinsCollected = 0;
        stats().SetCoinsCount(57);
        for (int i = 0; i < 5; ++i) {
            Touch(Thing("Coin"));
            EXPECT_EQ(stats().CoinsCount(), 57 + gui->coinsCollected) << "after coin " << i + 1;
        }
        EXPECT_EQ(gui->coinsCollected, 5 * c.worth);
        EXPECT_EQ(gui->coinText->text, std::to_string(5 * c.worth));
    }
}

TEST_F(RunCore, DoubleCoinsTakenOnTheTrackDoubleEveryLaterCoinForTheRestOfTheRun) {
    SetCharacterOwned(1);
    stats().SetPlayerSelect(1);
    stats().SetCoinsCount(0);
    Play();
    Touch(Thing("Coin"));
    Touch(Thing("DoubleCoin"));
    RunSeconds(30.0);  // long after the double-coins bar has run out
    Touch(Thing("Coin"));
    // The first coin is worth 2 for character 1 and the last one 4; the pickup itself adds no
    // coin.
    EXPECT_EQ(gui->coinsCollected, 2 + 4);
    EXPECT_EQ(stats().CoinsCount(), 6);
}

TEST_F(RunCore, TheScoreFollowsTheDistanceByCharacter) {
    struct Case {
        int character;
        float z;
        int score;
    };
    // Fractions are cut, not rounded: 2.9 less 2 is 0.9 and counts 0, and 100.5 tripled is 301.5
    // and counts 301. The cases also move the runner backwards, from 1002.5 to 100.5 and below
    // zero, so the score must follow the position down as well as up.
    const std::vector<Case> cases{{0, 2.9f, 0}, {0, 3.0f, 1}, {2, 1002.5f, 1000}, {3, 100.5f, 301},
                                  {0, -40.0f, 0}, {3, -1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " at z " + std::to_string(c.z));
        SetCharacterOwned(c.character);
        stats().SetPlayerSelect(c.character);
        PlaceRunnerAt(c.z);
        RunFrames(1);
        EXPECT_EQ(gui->score, c.score);
        EXPECT_EQ(gui->scoreText->text, std::to_string(c.score));
    }
}

TEST_F(RunCore, TheViewDistanceShrinksInStagesEachAppliedOnce) {
    engine::Camera& camera = *gameplay().mainCamera;
    auto& look = engine::RenderSettings::current();
    camera.farClipPlane = 220.0f;
    // The fog start gets a value no stage uses. Finding 123 again after the first stage shows that
    // this stage changes the far plane and leaves the fog start alone.
    look.fogStartDistance = 123.0f;
    PlaceRunnerAt(3002.0f);  // a score of exactly 3000
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 220.0f);
    // A score of 3001, the first one above the threshold; 3000 itself left the plane at 220.
    PlaceRunnerAt(3003.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 200.0f);
    EXPECT_FLOAT_EQ(look.fogStartDistance, 123.0f);

    camera.farClipPlane = 155.0f;  // the jetpack's setting wins over a stage already applied
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 155.0f);

    PlaceRunnerAt(14003.0f);  // past two thresholds at once: they apply in order
    RunFrames(1);
    // The later of the two stages decides what remains, so applying them in the wrong order would
    // leave a different plane here.
    EXPECT_FLOAT_EQ(camera.farClipPlane, 165.0f);
    EXPECT_FLOAT_EQ(look.fogStartDistance, 100.6f);
    EXPECT_FLOAT_EQ(look.fogEndDistance, 145.6f);
    PlaceRunnerAt(33003.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 145.0f);
    EXPECT_FLOAT_EQ(look.fogStartDistance, 90.6f);
    EXPECT_FLOAT_EQ(look.fogEndDistance, 135.6f);
}

TEST_F(RunCore, PassingTheBestScoreShowsTheNoticeOnceForOneAndAHalfSeconds) {
    stats().SetHighScore(100);
    // Character 0 loses 2 from z, so this is a score of exactly 100 and the 103 below is 101, the
    // first to beat the best.
    PlaceRunnerAt(102.0f);
    RunFrames(1);
    EXPECT_FALSE(gui->highScoreText->activeSelf()) << "equal to the best is not above it";
    PlaceRunnerAt(103.0f);
    RunFrames(1);
    EXPECT_TRUE(gui->highScoreText->activeSelf());
    RunSeconds(1.4);
    EXPECT_TRUE(gui->highScoreText->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(gui->highScoreText->activeSelf());
    EXPECT_TRUE(gui->oneTimeShowHighScoreText);
    // The score of 498 is far above the best, yet the flag set by the first showing keeps the
    // notice away.
    PlaceRunnerAt(500.0f);
    RunSeconds(2.0);
    EXPECT_FALSE(gui->highScoreText->activeSelf());
    EXPECT_EQ(stats().HighScore(), 100) << "the game-over screen stores the best score, not this";

    gui->oneTimeShowHighScoreText = false;  // as the game-over screen leaves it for a revive
    RunFrames(1);
    EXPECT_TRUE(gui->highScoreText->activeSelf());
}

// Puts the runner under a revive's protection and judges the blinking by the colours of the body,
// not by the timers behind it. A test that asks for Lit or Flashes must store the body's lightness
// in resting before StartProtection, because the blinking lights the body at once.
class Revive : public RunCore {
protected:
    // What the revive does before it hands over to the protection.
    void StartProtection() {
        // False means that hurdles do not count; the end of the blinking sets it to true again.
        GameManager::BlinkingCol = false;
        runner().controller->SetDetectCollisions(false);
        // Larger than the normal scale of 1, so that a test can tell whether the scale is put
        // back.
        hud().doubleTapSpriteAnim->transform().SetLocalScale(glm::vec3(1.5f));
        hud().doubleTapSpriteAnim->SetActive(true);
        // These two calls start the waits that undo the lines above: the sprite goes after 1 s,
        // hurdles count again after about 6.6 s and the controller's collisions return after 7 s.
        gameplay().PlayerColider();
        gameplay().BlinkingOfAnObjectStart();
    }
    engine::GameObject& mesh() { return *manager().meshOfPlayer.at(static_cast<std::size_t>(stats().PlayerSelect())); }

    // The mean lightness of the body's colours as drawn; the runner counts as seen when its
    // body is active and every part of it is drawn.
    float Lightness() {
        float sum = 0.0f;
        int parts = 0;
        ForEachRenderer(mesh(), [&](engine::MeshRenderer& renderer) {
            const glm::vec4 c = renderer.material->color;
            sum += (c.r + c.g + c.b) / 3.0f;
            ++parts;
        });
        // A body without renderers gives 0 instead of a division by zero.
        return parts ? sum / static_cast<float>(parts) : 0.0f;
    }
    bool InSight() {
        bool drawn = mesh().activeInHierarchy();
        // Transparency matters as well as the enabled flag: a single part with an alpha of 0.9 or
        // less puts the runner out of sight.
        ForEachRenderer(mesh(), [&](engine::MeshRenderer& renderer) { drawn = drawn && renderer.enabled() && renderer.material->color.a > 0.9f; });
        return drawn;
    }
    // Walks the object and everything below it, parents first. The visitor is copied at each
    // level, so it must keep its totals by reference, as the lambdas above do; a total held inside
    // it would be lost on the way back.
    template <class Visit>
    static void ForEachRenderer(engine::GameObject& root, Visit visit) {
        for (const auto& renderer : root.GetComponents<engine::MeshRenderer>()) visit(*renderer);
        for (engine::Transform* child : root.transform().children()) ForEachRenderer(child->gameObject(), visit);
    }

    // Counts how often the body lights up over the given time, in frames of a millisecond
    // so that the waits of 0.157 s are not rounded up to whole frames of a slower rate, and
    // that it never leaves the player's sight.
    int Flashes(double seconds) {
        int count = 0;
        // Only a change from dark to lit counts. A body already lit at the start adds nothing, so
        // the caller has to add that flash.
        bool lit = Lit();
        // Adding 0.5 rounds to the nearest millisecond; a product such as 6.58 * 1000 may fall
        // just below the whole number, and plain truncation would then drop a frame.
        for (int i = 0; i < static_cast<int>(seconds * 1000.0 + 0.5); ++i) {
            RunFrames(1, 0.001);
            if (!lit && Lit()) ++count;
            lit = Lit();
            if (!InSight()) {
                ADD_FAILURE() << "the runner vanished at " << engine.time().time;
                return count;
            }
        }
        return count;
    }
    // The margin keeps small rounding differences in the colours from passing for a flash.
    bool Lit() { return Lightness() > resting + 0.05f; }

    float resting = 0.0f;  // the lightness of the body before the blinking
};

TEST_F(Revive, TheRunnerFlashesTwentyOneTimesInSightAndHurdlesCountAgainAfterAboutSixAndAHalfSeconds) {
    SetCharacterOwned(2);
    stats().SetPlayerSelect(2);
    mesh().SetActive(true);  // as a run shows the selected character
    resting = Lightness();
    StartProtection();
    EXPECT_TRUE(Lit()) << "the blinking starts at once";
    EXPECT_TRUE(InSight());
    // The 1 is the flash that StartProtection lit before the counting began. The 42 waits pair up
    // as 21 lit and 21 plain ones. This reading stops at 6.58 s, just short of the end, and the
    // next 0.03 s reach 6.61 s, just past it.
    int flashes = 1 + Flashes(6.58);  // 42 waits of 0.157 s end at 6.594 s
    EXPECT_FALSE(GameManager::BlinkingCol);
    flashes += Flashes(0.03);
    EXPECT_TRUE(GameManager::BlinkingCol);
    EXPECT_EQ(flashes, 21);
    EXPECT_FALSE(Lit());
    EXPECT_FLOAT_EQ(Lightness(), resting) << "the body is back in its own colours";
    EXPECT_EQ(Flashes(1.0), 0);
}

TEST_F(Revive, TheSpriteAnimationShrinksBackAfterASecondAndCollisionsReturnAfterSeven) {
    StartProtection();
    RunSeconds(0.9);
    EXPECT_TRUE(hud().doubleTapSpriteAnim->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(hud().doubleTapSpriteAnim->activeSelf());
    EXPECT_EQ(hud().doubleTapSpriteAnim->transform().localScale(), glm::vec3(1.0f));
    // The waits add up to 6.9 s here and to 7.1 s after the next one, either side of the seven
    // seconds.
    RunSeconds(5.8);
    EXPECT_FALSE(runner().controller->detectCollisions());
    RunSeconds(0.2);
    EXPECT_TRUE(runner().controller->detectCollisions());
}

TEST_F(Revive, HurdlesAreIgnoredWhileBlinkingAndCountAfterwards) {
    Play();
    StartProtection();
    // The contact is sent straight to the detector, so the runner need not meet a train on the
    // track, and only the protection stands between it and the end of the run.
    Touch(Thing("Train"));
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    RunSeconds(7.0);
    Touch(Thing("Train"));
    EXPECT_EQ(Game::gameState, Game::GameState::GameOver);
}

TEST_F(Revive, APauseLengthensTheProtection) {
    StartProtection();
    RunSeconds(1.0);
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(10.0);
    EXPECT_FALSE(GameManager::BlinkingCol);
    EXPECT_FALSE(runner().controller->detectCollisions());
    engine::Time::SetTimeScale(1.0f);
    // 1.0 s before the pause and 6.1 s after it make 7.1 s of game time. Had the 10 s of the pause
    // counted, the protection would have been over at the checks above.
    RunSeconds(6.1);
    EXPECT_TRUE(GameManager::BlinkingCol);
    EXPECT_TRUE(runner().controller->detectCollisions());
}

TEST_F(Revive, TheMagnetPullsAgainWhenCollisionsReturn) {
    Play();
    StartProtection();
    engine::GameObject& coin = engine.CreateObject("Coin");
    coin.transform().SetPosition({0.0f, 1.0f, 400.0f});
    CoinScript& script = coin.AddComponent<CoinScript>();
    RunSeconds(1.0);
    Touch(Thing("MagnetPower"));  // its time outlasts the collision delay
    ASSERT_TRUE(powers().isMagnetEnabled);
    // The magnet's flag is expected to change on the coin that CoinScript::Instance refers to, so
    // the test first makes sure that it is the coin it watches.
    ASSERT_EQ(CoinScript::Instance, &script);
    script.moveCoinTowardsPlayer = false;  // as the revive leaves it
    RunSeconds(6.1);
    EXPECT_TRUE(script.moveCoinTowardsPlayer);
}

TEST_F(RunCore, TheRestartRelaySetsTheRunGoingAgain) {
    ASSERT_TRUE(Timer::time);
    EXPECT_FALSE(Timer::instance);
    Game::gameState = Game::GameState::Start;
    Timer::time->StartTimer();
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    // Ends the run first, so that StartGame has to bring the state back from GameOver and cannot
    // pass by leaving it at Playing.
    gameplay().GameIsOver();
    EXPECT_EQ(Game::gameState, Game::GameState::GameOver);
    gameplay().StartGame();
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
}

// A run again: the reloaded scene starts the next run at once, and only that scene.
TEST_F(RunCore, RunningAgainStartsTheNextRunAtOnceOnlyInTheSceneThatFollows) {
    // This request has to outlive the scene that makes it: it is set here, and the scene loaded
    // below acts on it and clears it.
    ScriptDontDestory::Instance()->checkFromGameOver = true;
    // The fixture's constructor wired the first scene only, so the run's player must be set again
    // on every load, before the frames that need it.
    const int id = engine.sceneLoaded.Add([](const std::string&) {
        GamePlayManager::Instance()->player = PlayerScript::instance->gameObject();
    });
    engine.LoadScene("Game");
    RunFrames(2);
    EXPECT_EQ(Game::gameState, Game::GameState::Start);
    EXPECT_EQ(MenuManager::Instance()->navigationStates(),
              (std::vector<ScreenState>{ScreenState::MainMenu, ScreenState::HUDController}));
    EXPECT_FALSE(ScriptDontDestory::Instance()->checkFromGameOver);
    EXPECT_FALSE(PlatformManager::instance->platformArrayList.empty()) << "the track was started";

    // The request was used up by the first load, so this one stops at the main menu and no HUD is
    // pushed.
    engine.LoadScene("Game");
    RunFrames(2);
    EXPECT_EQ(MenuManager::Instance()->navigationStates(), std::vector<ScreenState>{ScreenState::MainMenu});
    engine.sceneLoaded.Remove(id);
}

TEST_F(RunCore, TheDoubleScorePickupCountsTheDistanceTwiceForItsBoughtTime) {
    engine::PlayerPrefs::SetFloat("DoubleScore", 4.0f);
    PlaceRunnerAt(102.0f);
    RunFrames(1);
    ASSERT_EQ(gui->score, 100);
    engine::BoxCollider& pickup = Thing("DoubleScore");
    Touch(pickup);
    EXPECT_TRUE(powers().isDoubleScoreEnabled);
    PlaceRunnerAt(152.0f);
    RunFrames(1);
    // Distance 150, plus the 50 covered since the pickup at 100 counted a second time. The first
    // 100 are not doubled afterwards.
    EXPECT_EQ(gui->score, 150 + 50);
    PlaceRunnerAt(132.0f);  // a rewind takes nothing back and adds nothing
    RunFrames(1);
    EXPECT_EQ(gui->score, 130 + 50);
    // The runner runs on from 130: all of it counts twice until the bought time is up.
    const auto distance = [&] { return GamePlayGUI::ScoreAt(position().z, 0); };
    RunSeconds(manager().powerDuration + 4.0 - 0.2);
    EXPECT_TRUE(powers().isDoubleScoreEnabled);
    // The bonus is the earlier 50 plus the distance covered since 130. At a distance of 200 that
    // is 50 + 70, so the score is 320, the same as 2 * 200 - 130 + 50.
    EXPECT_EQ(gui->score, 2 * distance() - 130 + 50);
    RunSeconds(0.3);
    ASSERT_FALSE(powers().isDoubleScoreEnabled);
    // What the power has earned in total. It stays in the score after the end but must stop
    // growing, so it is compared again a second later.
    const int bonus = gui->score - distance();
    RunSeconds(1.0);
    EXPECT_EQ(gui->score - distance(), bonus) << "once it ends, the distance counts once";
}

}  // namespace
