/*
 * Checks the game manager in a loaded game scene: its start values, the state event, the back key,
 * and how it and the kept counters deal with a second copy of themselves. The later tests ride the
 * unicorn, where one double tap touches the charges, the power flag, the HUD and the runner's
 * models together. Timed effects are checked shortly before and shortly after their end, so a
 * change of a duration shows from both sides.
 */
#include "game/flow/GameManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/GameStats.h"
#include "game/screens/run/HudController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

class GameManagerTest : public EngineFixture {
protected:
    GameManager& manager() { return *GameManager::Instance(); }
};

TEST_F(GameManagerTest, NewSceneCreatesMissingMissionKeysOnly) {
    // Stored before the scene loads, because loading is what fills in the missing keys. The other
    // nine must come out as locked while this one keeps its value.
    prefs.SetString("Mission4", "Completed");
    LoadGameScene();
    for (int i = 0; i <= 9; ++i) {
        const std::string key = "Mission" + std::to_string(i);
        EXPECT_EQ(prefs.GetString(key), i == 4 ? "Completed" : "locked") << key;
    }
}

TEST_F(GameManagerTest, StartsInItsInitialStateWithTheUiDirtyForTwoSeconds) {
    LoadGameScene();
    EXPECT_EQ(manager().currentState, GameManager::GameState::MainMenu);
    EXPECT_TRUE(manager().isUIStateDirty);
    RunSeconds(2.0);
    EXPECT_FALSE(manager().isUIStateDirty);
    EXPECT_GE(manager().GameStateChanged.count(), 1u);
}

TEST_F(GameManagerTest, ChangeRaisesTheEventWhileTheOldStateIsCurrent) {
    LoadGameScene();
    GameManager::GameState seenCurrent{}, seenNew{};
    // The current state is copied inside the handler, since only there can the order of event and
    // change be seen. A listener can thus compare the new state it is given with the one being
    // left.
    manager().GameStateChanged.Add([&](GameManager::GameState g) {
        seenNew = g;
        seenCurrent = manager().currentState;
    });
    manager().ChangeGameStateTo(GameManager::GameState::HUDController);
    EXPECT_EQ(seenNew, GameManager::GameState::HUDController);
    EXPECT_EQ(seenCurrent, GameManager::GameState::MainMenu);
    EXPECT_EQ(manager().previousState, GameManager::GameState::MainMenu);
}

TEST_F(GameManagerTest, BackKeyOnTheMainMenuPlaysThePopupSoundOncePerPress) {
    LoadGameScene();
    for (int press = 1; press <= 2; ++press) {
        // Put back for each round, so the second press counts as one on the main menu whatever the
        // first one led to.
        manager().currentState = GameManager::GameState::MainMenu;
        input->KeyDown(engine::Key::Escape);
        RunFrames(3);  // held down: still one press
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
        // The count is a running total, so it must be 1 after the first press and 2 after the
        // second.
        EXPECT_EQ(TimesPlayed("popupsSound"), press);
    }
    // Set directly, without opening a store, to test the key's answer to the state alone. The
    // sound total has to stay at 2.
    manager().currentState = GameManager::GameState::STORE;
    input->KeyDown(engine::Key::Escape);
    RunFrames(1);
    EXPECT_EQ(TimesPlayed("popupsSound"), 2);
    EXPECT_EQ(manager().currentState, GameManager::GameState::STORE);
}

TEST_F(GameManagerTest, ASecondManagerInTheSceneRemovesItself) {
    LoadGameScene();
    engine::GameObject& extra = engine.CreateObject("GameManager2");
    // The copy carries the tag too, so the search below would find two if it had stayed.
    extra.SetTag("GameManager");
    extra.AddComponent<GameManager>();
    RunFrames(1);
    EXPECT_EQ(engine.FindGameObjectsWithTag("GameManager").size(), 1u);
    // The older manager is the one that stays; otherwise references to it would break.
    EXPECT_EQ(GameManager::Instance()->gameObject().name(), "GameManager");
}

TEST_F(GameManagerTest, KeptCountersSurviveReloadsAndTheNewCopyRemovesItself) {
    LoadGameScene();
    // Kept as a plain pointer to prove that the same object is there after the reload, not a new
    // one with equal values.
    ScriptDontDestory* kept = ScriptDontDestory::Instance().get();
    kept->missionCompleteCheck = true;
    kept->rateUsCounter = 3;
    engine.LoadScene("Game");
    // The scene load and the removal of the new copy both happen within these frames.
    RunFrames(2);
    EXPECT_EQ(ScriptDontDestory::Instance().get(), kept);
    EXPECT_EQ(kept->rateUsCounter, 3);
    EXPECT_TRUE(kept->missionCompleteCheck);
    EXPECT_EQ(engine.FindGameObjectsWithTag("ObjectDontDestory").size(), 1u);
}

// The HUD objects the unicorn run switches, as the HUD screen carries them.
class UnicornRunTest : public GameSceneFixture {
protected:
    // The HUD is complete before Play, because the manager reaches it through its instance and
    // uses these fields without the tests passing them in.
    UnicornRunTest() {
        engine::GameObject& hudObject = engine.CreateObject("HUD");
        HudController& hud = hudObject.AddComponent<HudController>();
        hud.doubleTapPowerBar = engine.CreateObject("Bar", &hudObject.transform()).AddComponent<engine::Image>();
        hud.doubleTapPower = engine.CreateObject("BarHolder", &hudObject.transform());
        hud.doubleTapSpriteAnim = engine.CreateObject("Sparkle", &hudObject.transform());
        hud.pausePanel = engine.CreateObject("Pause", &hudObject.transform());
        // Must be off for the ordinary tests, since an open pause panel keeps the badge hidden.
        hud.pausePanel->SetActive(false);
        hud.numberofUnicornIcon = engine.CreateObject("Badge", &hudObject.transform());
        hud.numberofUnicornIcon->SetActive(false);
        hud.unicronPurchaseNo = engine.CreateObject("BadgeText", &hudObject.transform()).AddComponent<engine::Text>();
        Play();
        RunFrames(2);
    }
    HudController& hud() { return *HudController::Instance(); }
    int charges() { return manager().gameStats->UnicornPurchase(); }
    void SetCharges(int n) { manager().gameStats->SetUnicornPurchase(n); }
};

TEST_F(UnicornRunTest, ADoubleTapWithOneChargeRidesTheUnicornForItsDuration) {
    SetCharges(1);
    // Any value below full will do: it makes the refill to 1.0 visible.
    hud().doubleTapPowerBar->SetFillAmount(0.2f);
    manager().UnicornActiveOnDoubleTap();
    EXPECT_EQ(charges(), 0);
    EXPECT_TRUE(powers().isUnicornRunPower);
    EXPECT_FLOAT_EQ(hud().doubleTapPowerBar->fillAmount(), 1.0f);
    EXPECT_TRUE(runner().unicornFBX->activeSelf());
    EXPECT_FALSE(runner().playerFBX->activeSelf());
    EXPECT_TRUE(clips(runner().unicornFBX).IsPlaying("UnicornRuns"));
    EXPECT_TRUE(clips(runner().unicornGirls.at(0)).IsPlaying("Flying"));

    // Looks a tenth of a second before the end and then, 0.2 later, a tenth after it.
    RunSeconds(manager().unicronPowerDuration - 0.1);
    EXPECT_TRUE(powers().isUnicornRunPower);
    RunSeconds(0.2);
    EXPECT_FALSE(powers().isUnicornRunPower);
    EXPECT_TRUE(runner().playerFBX->activeSelf());
    EXPECT_FALSE(runner().unicornFBX->activeSelf());
    EXPECT_FALSE(hud().doubleTapPower->activeSelf());
    EXPECT_TRUE(clips(runner().playerFBX).IsPlaying("Run"));

    // No charge left: the badge shows and nothing else changes.
    manager().UnicornActiveOnDoubleTap();
    EXPECT_EQ(charges(), 0);
    EXPECT_FALSE(powers().isUnicornRunPower);
    EXPECT_TRUE(hud().numberofUnicornIcon->activeSelf());
    EXPECT_EQ(hud().unicronPurchaseNo->text, "0");
    RunSeconds(2.4);
    EXPECT_FALSE(hud().numberofUnicornIcon->activeSelf());
}

TEST_F(UnicornRunTest, ADoubleTapWhileFlyingDoesNothing) {
    // With charges at hand, a refusal can only come from the flying clip and not from an empty
    // count.
    SetCharges(2);
    clips(runner().playerFBX).Play("Flying");
    manager().UnicornActiveOnDoubleTap();
    EXPECT_EQ(charges(), 2);
    EXPECT_FALSE(powers().isUnicornRunPower);
    EXPECT_FALSE(hud().numberofUnicornIcon->activeSelf());
}

TEST_F(UnicornRunTest, ARunRestartedAfterAnEarlyEndLastsItsFullDuration) {
    SetCharges(2);
    manager().UnicornActiveOnDoubleTap();
    RunSeconds(4.0);
    // Clears just the flag, so the end planned by the first run is still pending when the second
    // begins.
    powers().isUnicornRunPower = false;  // a hit ended it early
    manager().UnicornActiveOnDoubleTap();
    const double full = manager().unicronPowerDuration;
    // The first run's end would fall four seconds before this one's, so a timer left over would
    // already have cleared the flag by the check below.
    RunSeconds(full - 0.1);
    EXPECT_TRUE(powers().isUnicornRunPower);  // the first run's end was cancelled
    RunSeconds(0.2);
    EXPECT_FALSE(powers().isUnicornRunPower);
}

TEST_F(UnicornRunTest, TheBadgeStaysHiddenWhilePaused) {
    // Without a charge the badge would normally show, so only the open pause panel can be what
    // hides it here.
    SetCharges(0);
    hud().pausePanel->SetActive(true);
    manager().UnicornActiveOnDoubleTap();
    EXPECT_FALSE(hud().numberofUnicornIcon->activeSelf());
}

}  // namespace
