/*
 * Opens the unicorn popup in the loaded game scene and presses its buttons, then checks the coins
 * and charges, the notice for missing coins, the mission that purchases unlock, and the menus
 * beneath. OpenWith stores the totals and opens the popup from the main menu; Press acts on a
 * named button and runs a frame, so the result is in place before a check. The state under test is
 * spread out: totals in GameStats, the mission's text in PlayerPrefs, its counter in GameManager
 * and the waiting reward in ScriptDontDestory.
 */
#include "content/screens/UnicornPopup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/DoubleTapPowerController.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ObjectTree.h"
#include "tests/game/support/PicturesShown.h"
#include "tests/game/support/Readable.h"

namespace {

using engine::GameObject;
using engine::Ref;
using State = ScreenState;

constexpr const char* kClick = "_buttonClickSound";

// The game scene as the program loads it, with the interface taking presses by name. The
// interface comes first, so the scene's canvas signs up with it.
class UnicornPopupTest : public EngineFixture {
protected:
    UnicornPopupTest() {
        failOnLoggedErrors = true;
        prefs.SetInt("GDRPEnable", 1);  // consent given at boot
        LoadGameScene(2);  // the main menu, made as the scene starts, starts a frame later
    }

    GameManager& game() { return *GameManager::Instance(); }
    MenuManager& menus() { return *MenuManager::Instance(); }
    GameStats& stats() { return *game().gameStats; }

    // The first menu found with this state, or null. A Ref kept from here turns false once its
    // menu is destroyed, which is how the tests tell a kept menu from a rebuilt one.
    Ref<BaseMenu> Shown(State state) const {
        for (const Ref<BaseMenu>& menu : engine.FindObjectsOfType<BaseMenu>()) {
            if (menu->state == state) return menu;
        }
        return nullptr;
    }

    Ref<DoubleTapPowerController> popup() const { return engine.FindObjectOfType<DoubleTapPowerController>(); }

    // False when the popup is closed, when it has no such widget, or when the widget or a parent
    // is inactive.
    bool Visible(const std::string& name) const {
        const Ref<DoubleTapPowerController> open = popup();
        if (!open) return false;
        const Ref<GameObject> widget = FindNamed(open->gameObject(), name);
        return widget && widget->activeInHierarchy();
    }

    // Needs an open popup. A missing widget gives a text such as "(no CoinsText)", so the failed
    // comparison names it.
    std::string Label(const std::string& name) const {
        const Ref<GameObject> widget = FindNamed(popup()->gameObject(), name);
        return widget ? widget->GetComponent<engine::Text>()->text : "(no " + name + ")";
    }

    // Answers whether the button took the press; a hidden one does not. The frame runs either way.
    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    // The player's totals, then the main menu's unicorn button.
    void OpenWith(int coins, int charges) {
        // Stored before the press, so the popup opens with these totals. The main menu must be
        // showing, so a test that calls this twice closes the popup in between.
        stats().SetCoinsCount(coins);
        stats().SetUnicornPurchase(charges);
        ASSERT_TRUE(Press("UnicornButton"));
        ASSERT_TRUE(popup());
    }

    void ExpectTotals(int coins, int charges) {
        // Checks the stored totals and the labels together, so a purchase that leaves the popup
        // stale fails.
        EXPECT_EQ(stats().CoinsCount(), coins);
        EXPECT_EQ(stats().UnicornPurchase(), charges);
        EXPECT_EQ(Label("CoinsText"), std::to_string(coins));
        EXPECT_EQ(Label("ChargesText"), std::to_string(charges));
    }

    // What the open popup shows is readable.
    void ExpectReadable() { ::ExpectReadable(ui, popup()->gameObject()); }

    // Compared by exact text: "locked", then "Unlocked", then "Completed" once collected. The
    // purchases counted in missionSixCounter drive this key.
    std::string Mission() const { return engine::PlayerPrefs::GetString("Mission5"); }
    bool MissionRewardWaiting() const { return ScriptDontDestory::Instance()->missionCompleteCheck; }

    // A member with an initialiser is built before the constructor's body runs, so the interface
    // is there when LoadGameScene makes the canvas.
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
};

TEST_F(UnicornPopupTest, TheMainMenuOpensItOverItselfShowingTheStoredTotals) {
    const Ref<BaseMenu> mainMenu = Shown(State::MainMenu);
    ASSERT_TRUE(mainMenu);
    OpenWith(450, 3);
    EXPECT_EQ(TimesPlayed(kClick), 1);
    EXPECT_EQ(game().currentState, State::DOUBLETAPPOPUP);
    EXPECT_TRUE(mainMenu) << "a popup keeps the menu below alive";
    EXPECT_EQ(Label("CoinsText"), "450");
    EXPECT_EQ(Label("ChargesText"), "3");
    EXPECT_FALSE(Visible("NotEnoughCoins"));
}

TEST_F(UnicornPopupTest, ItsWordsStayReadableWithTheBuyButtonAndWithTheNotice) {
    OpenWith(99999, 99);
    RunSeconds(0.5);  // fully scaled in
    ASSERT_TRUE(Visible("BuyUnicornButton"));
    ExpectReadable();
    // The 99 charges keep the buy button showing without coins, so it can be pressed and refused
    // to bring up the notice.
    stats().SetCoinsCount(0);
    ASSERT_TRUE(Press("BuyUnicornButton"));
    ASSERT_TRUE(Visible("NotEnoughCoins"));
    ExpectReadable();
}

TEST_F(UnicornPopupTest, TheBuyButtonShowsWithEnoughCoinsForOneOrAChargeAlreadyOwned) {
    struct Case {
        int coins;
        int charges;
        bool buyable;
    };
    // The button needs 300 coins or one charge: 299 with none hides it, while 0 with one shows it.
    // It can therefore show without enough coins to buy.
    const std::vector<Case> cases{{300, 0, true}, {299, 0, false}, {120, 2, true}, {0, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.charges) + " charges");
        OpenWith(c.coins, c.charges);
        EXPECT_EQ(Visible("BuyUnicornButton"), c.buyable);
        ASSERT_TRUE(Press("UnicornCloseButton"));
        ASSERT_FALSE(popup());
    }
}

TEST_F(UnicornPopupTest, ThreeHundredCoinsBuyOneChargeAndTheNextPressHidesTheButton) {
    OpenWith(300, 0);
    ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(0, 1);
    // No coins are left, but the charge just bought keeps the button until a press is refused.
    EXPECT_TRUE(Visible("BuyUnicornButton"));

    ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(0, 1);
    EXPECT_FALSE(Visible("BuyUnicornButton"));
    EXPECT_TRUE(Visible("NotEnoughCoins"));
    EXPECT_FALSE(ui.PressByName("BuyUnicornButton"));
    // Opening, buying and the refused press make three clicks; the press on the hidden button adds
    // none.
    EXPECT_EQ(TimesPlayed(kClick), 3);
}

TEST_F(UnicornPopupTest, ShortCoinsHideTheButtonAndChangeNothingUntilTheNoticeIsClosed) {
    OpenWith(120, 2);
    ASSERT_TRUE(Visible("BuyUnicornButton"));
    ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(120, 2);
    EXPECT_FALSE(Visible("BuyUnicornButton"));
    EXPECT_EQ(game().missionSixCounter, 0) << "a refused purchase counts for nothing";

    ASSERT_TRUE(Visible("NotEnoughCoins"));
    ASSERT_TRUE(Press("NotEnoughCloseButton"));
    EXPECT_FALSE(Visible("NotEnoughCoins"));
    EXPECT_EQ(game().currentState, State::DOUBLETAPPOPUP) << "the notice closes, the popup stays";
    EXPECT_TRUE(Visible("UnicornStoreButton"));
}

TEST_F(UnicornPopupTest, TheNoticeLeavesOnItsOwnAfterThreeSecondsEvenOverAFrozenGame) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        OpenWith(120, 2);
        // Set after opening. At scale 0 game time stands still, so the notice can leave on time
        // only by counting unscaled time.
        engine::Time::SetTimeScale(timeScale);
        ASSERT_TRUE(Press("BuyUnicornButton"));
        ASSERT_TRUE(Visible("NotEnoughCoins"));
        RunSeconds(2.8);
        EXPECT_TRUE(Visible("NotEnoughCoins"));
        RunSeconds(0.3);
        EXPECT_FALSE(Visible("NotEnoughCoins"));
        EXPECT_EQ(game().currentState, State::DOUBLETAPPOPUP) << "the popup stays";
        // Closing also sets the time scale back to 1 for what runs next.
        ASSERT_TRUE(Press("UnicornCloseButton"));
    }
}

TEST_F(UnicornPopupTest, TheFifthPurchaseUnlocksTheMissionEvenAcrossReopeningsAndLaterOnesLeaveTheCounter) {
    ASSERT_EQ(Mission(), "locked");
    OpenWith(7 * DoubleTapPowerController::kChargePrice, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("BuyUnicornButton"));
    ASSERT_TRUE(Press("UnicornCloseButton"));
    // The button is pressed directly, since OpenWith would reset coins and charges.
    ASSERT_TRUE(Press("UnicornButton"));
    ASSERT_TRUE(Press("BuyUnicornButton"));
    EXPECT_EQ(Mission(), "locked") << "four purchases are not enough";
    EXPECT_FALSE(MissionRewardWaiting());

    ASSERT_TRUE(Press("BuyUnicornButton"));
    EXPECT_EQ(Mission(), "Unlocked");
    EXPECT_TRUE(MissionRewardWaiting());
    EXPECT_EQ(game().missionSixCounter, 5);

    // Cleared by hand, so that a second unlocking would show.
    ScriptDontDestory::Instance()->missionCompleteCheck = false;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(0, 7);
    EXPECT_EQ(game().missionSixCounter, 5);
    EXPECT_EQ(Mission(), "Unlocked");
    EXPECT_FALSE(MissionRewardWaiting()) << "an unlocked mission is not unlocked again";
}

TEST_F(UnicornPopupTest, PurchasesNeitherCountNorReopenAMissionAlreadyCollected) {
    engine::PlayerPrefs::SetString("Mission5", "Completed");
    OpenWith(5 * DoubleTapPowerController::kChargePrice, 0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(0, 5);
    // Five purchases would unlock a locked mission, so a counter still at 0 shows that the
    // collected state stops the counting itself.
    EXPECT_EQ(game().missionSixCounter, 0);
    EXPECT_EQ(Mission(), "Completed");
    EXPECT_FALSE(MissionRewardWaiting());
}

TEST_F(UnicornPopupTest, APurchaseOverTheRunsHudUpdatesThePopupAndClosingReturnsToTheSameHud) {
    menus().PushMenu(State::HUDController);
    RunFrames(1);
    const Ref<BaseMenu> hud = Shown(State::HUDController);
    ASSERT_TRUE(hud);
    ASSERT_FALSE(Shown(State::MainMenu)) << "no main menu lives under a run";
    // Set directly, because OpenWith presses a main menu button and no main menu exists here. 650
    // less 300 leaves 350.
    stats().SetCoinsCount(650);
    stats().SetUnicornPurchase(0);
    menus().PushMenu(State::DOUBLETAPPOPUP);
    RunFrames(1);

    ASSERT_TRUE(Press("BuyUnicornButton"));
    ExpectTotals(350, 1);
    EXPECT_TRUE(hud);
    EXPECT_EQ(game().previousState, State::HUDController);

    ASSERT_TRUE(Press("UnicornCloseButton"));
    EXPECT_FALSE(popup());
    EXPECT_TRUE(hud) << "the run's HUD is kept, not rebuilt";
    EXPECT_EQ(game().currentState, State::HUDController);
    // The popup's entry is gone from the list, while the main menu keeps its entry though its
    // object was destroyed.
    EXPECT_EQ(menus().navigationStates(), (std::vector<State>{State::MainMenu, State::HUDController}));
}

TEST_F(UnicornPopupTest, TheStoreButtonOpensTheStoreInThePopupsPlaceAndBackLeadsHome) {
    OpenWith(100, 0);
    const int clicks = TimesPlayed(kClick);
    ASSERT_TRUE(Press("UnicornStoreButton"));
    EXPECT_EQ(TimesPlayed(kClick), clicks + 1);
    EXPECT_EQ(game().currentState, State::STORE);
    EXPECT_TRUE(Shown(State::STORE));
    EXPECT_FALSE(popup());
    EXPECT_FALSE(Shown(State::MainMenu)) << "the store is a full screen";
    // The store takes the popup's entry instead of following it, so Back leads to the main menu.
    EXPECT_EQ(menus().navigationStates(), (std::vector<State>{State::MainMenu, State::STORE}));

    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(game().currentState, State::MainMenu);
    EXPECT_TRUE(Shown(State::MainMenu));
}

TEST_F(UnicornPopupTest, CloseResumesTimeAndReturnsToTheMenuBelow) {
    const Ref<BaseMenu> mainMenu = Shown(State::MainMenu);
    OpenWith(0, 0);
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Press("UnicornCloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup());
    EXPECT_TRUE(mainMenu) << "the menu below is the same one, not rebuilt";
    EXPECT_EQ(game().currentState, State::MainMenu);
    EXPECT_EQ(game().previousState, State::DOUBLETAPPOPUP);
    EXPECT_EQ(menus().navigationStates(), std::vector<State>{State::MainMenu});
    EXPECT_TRUE(Press("UnicornButton")) << "the popup opens again";
}

TEST_F(UnicornPopupTest, WithChargesTheIconTwinklesOverAndOverAndWithoutOneNeitherTwinkleNorHintShows) {
    struct Case {
        int charges;
        bool twinkles;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {7, true}}) {
        SCOPED_TRACE(std::to_string(c.charges) + " charges");
        // 500 coins are enough for the buy button in each case, so the charges are the one
        // difference.
        OpenWith(500, c.charges);
        EXPECT_EQ(Visible("ChargeTwinkle"), c.twinkles);
        EXPECT_EQ(Visible("RideHint"), c.twinkles);
        // Found even while hidden, so the case without charges can count its pictures too.
        const Ref<GameObject> star = FindNamed(popup()->gameObject(), "ChargeTwinkle");
        ASSERT_TRUE(star);
        // Two seconds are more than two rounds of its six pictures.
        const std::vector<std::string> shown =
            PicturesShown(*star->GetComponent<engine::Image>(), 120, [this] { RunFrames(1); });
        // Six pictures twice make 12, so more than 12 means a third round has begun; without
        // charges the count must stay at 12 or below.
        EXPECT_EQ(shown.size() > 12, c.twinkles) << shown.size() << " pictures";
        if (c.twinkles) ExpectReadable();
        ASSERT_TRUE(Press("UnicornCloseButton"));
    }
}

}  // namespace
