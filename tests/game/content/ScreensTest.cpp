/*
 * Runs the menu screens inside the real game scene and checks which screen is open, what it shows
 * and how the player gets back from it. The fixture loads the scene, replaces the menu entries
 * other than the HUD with the content screens, and lets the main menu start. A test then pushes a
 * state or presses a button by name, runs frames so the change takes effect, and looks the screen
 * up again by its state. A reference taken before a transition also serves as a probe: it turns
 * false once its screen is destroyed.
 */
#include "content/screens/Panels.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/BaseMenu.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ObjectTree.h"
#include "tests/game/support/Readable.h"

namespace {

using engine::GameObject;
using engine::Ref;
using State = ScreenState;

constexpr const char* kClick = "_buttonClickSound";
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

std::string Name(State state) { return std::string(ToString(state)); }

// The game scene as the program loads it, with the interface and these screens in place
// of whatever the scene registers besides the run's HUD.
class ScreensTest : public EngineFixture {
protected:
    ScreensTest() {
        // Set before the scene loads, so that errors logged during loading count as well.
        failOnLoggedErrors = true;
        prefs.SetInt("GDRPEnable", 1);  // consent given at boot
        content::RegisterScenes(engine);
        engine.LoadSceneNow("Game");
        // The menu manager comes with the scene, so its entries can be replaced only after the
        // load. It has to happen before the first frame, because the main menu is made from these
        // entries as the scene starts.
        std::vector<MenuEntry>& entries = menus().menus;
        std::erase_if(entries, [](const MenuEntry& entry) { return entry.state != State::HUDController; });
        content::AddScreens(menus());
        RunFrames(2);  // the main menu, made as the scene starts, starts a frame later
    }

    MenuManager& menus() { return *MenuManager::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }

    Ref<BaseMenu> Shown(State state) const {
        for (const Ref<BaseMenu>& menu : engine.FindObjectsOfType<BaseMenu>()) {
            if (menu->state == state) return menu;
        }
        return nullptr;
    }

    // A screen without a title gives "(no title)", so a comparison fails with readable text. A
    // "Title" object that does exist must carry a Text component.
    std::string TitleOf(const BaseMenu& menu) const {
        const Ref<GameObject> title = FindNamed(menu.gameObject(), "Title");
        return title ? title->GetComponent<engine::Text>()->text : "(no title)";
    }

    // Null means either that the screen is not open or that it has no such widget. A test that
    // expects a widget to be missing should therefore assert first that its screen is shown.
    Ref<GameObject> Widget(State state, const std::string& name) const {
        const Ref<BaseMenu> menu = Shown(state);
        return menu ? FindNamed(menu->gameObject(), name) : nullptr;
    }

    // A real press and release in the middle of a widget, as a finger would make it.
    void Tap(const GameObject& widget) {
        // The layout must be current before the rect is read, or the tap could land where the
        // widget is not. Since the tap goes to a position and not to a name, whatever covers the
        // widget there receives it.
        ui.Layout(kScreen);
        const glm::vec2 at = widget.GetComponent<engine::RectTransform>()->rect().PointAt(glm::vec2(0.5f));
        input->MouseDown(at);
        RunFrames(1);
        input->MouseUp(at);
        RunFrames(1);
    }

    // The extra frame lets a screen change started by the press finish before the caller looks at
    // the result.
    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    // Member initializers run before the constructor body, so the interface system is already in
    // the engine when the scene loads.
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
};

// The popup flag decides what must happen to the screen below: it survives under a popup and is
// destroyed by a full screen.
struct PanelCase {
    State state;
    std::string title;
    bool isPopup;
};

const std::vector<PanelCase> kPanels{
    {State::STORE, "Power-up Store", false},
    {State::CharacterSelection, "Characters", false},
    {State::PAUSEMENU, "Paused", true},
};

TEST_F(ScreensTest, TheSceneOpensOnTheMainMenuWithTheGamesName) {
    const Ref<BaseMenu> menu = Shown(State::MainMenu);
    // Without this check a missing menu would also satisfy the missing back button below, since
    // the lookup gives null for both.
    ASSERT_TRUE(menu);
    EXPECT_EQ(TitleOf(*menu), "Lane Dash");
    EXPECT_FALSE(menu->isPopup);
    EXPECT_FALSE(Widget(State::MainMenu, "BackButton")) << "the back key on the main menu belongs to GameManager";
}

TEST_F(ScreensTest, EachScreenOpensWithItsTitleAndItsBackButtonGoesBackOneScreen) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(Name(c.state));
        // Taken again in each round, because going back from a full screen makes a new main menu
        // object.
        const Ref<BaseMenu> mainMenu = Shown(State::MainMenu);
        ASSERT_TRUE(mainMenu);

        menus().PushMenu(c.state);
        RunFrames(1);
        const Ref<BaseMenu> screen = Shown(c.state);
        ASSERT_TRUE(screen);
        EXPECT_EQ(TitleOf(*screen), c.title);
        EXPECT_EQ(screen->isPopup, c.isPopup);
        EXPECT_EQ(game().currentState, c.state);
        // The old reference tells whether that very object survived, and the lookup below tells
        // whether any main menu exists. For the store both are false, for the pause menu both are
        // true.
        EXPECT_EQ(static_cast<bool>(mainMenu), c.isPopup)
            << "a popup keeps the screen below alive, a full screen replaces it";
        EXPECT_EQ(static_cast<bool>(Shown(State::MainMenu)), c.isPopup);

        // Counted just before the press, so the sum below demands exactly one click sound from the
        // back button.
        const int clicks = TimesPlayed(kClick);
        ASSERT_TRUE(Press("BackButton"));
        EXPECT_FALSE(screen);
        EXPECT_TRUE(Shown(State::MainMenu));
        EXPECT_EQ(game().currentState, State::MainMenu);
        EXPECT_EQ(game().previousState, c.state);
        EXPECT_EQ(TimesPlayed(kClick), clicks + 1);
    }
}

TEST_F(ScreensTest, BackReturnsToTheScreenBelowAndNotStraightHome) {
    // One full screen and one popup are put on top of the store. The first replaces the store
    // object and the second keeps it, yet going back must land on the store both times, so it is
    // looked up by state and not through the old reference.
    for (const State top : {State::CharacterSelection, State::PAUSEMENU}) {
        SCOPED_TRACE(Name(top));
        menus().PushMenu(State::STORE);
        RunFrames(1);
        const Ref<BaseMenu> store = Shown(State::STORE);
        menus().PushMenu(top);
        RunFrames(1);
        ASSERT_TRUE(Press("BackButton"));
        EXPECT_EQ(game().currentState, State::STORE);
        EXPECT_TRUE(Shown(State::STORE));
        EXPECT_FALSE(Shown(State::MainMenu));
        ASSERT_TRUE(Press("BackButton"));
        EXPECT_EQ(game().currentState, State::MainMenu);
        EXPECT_FALSE(store);
    }
}

TEST_F(ScreensTest, TheMainMenuButtonsOpenTheirScreensWithAClick) {
    struct Case {
        std::string button;
        State opens;
        bool overTheMenu;
    };
    const std::vector<Case> cases{{"StoreButton", State::STORE, false},
                                  {"CharactersButton", State::CharacterSelection, false},
                                  {"MissionsButton", State::MissionsPanel, true},
                                  {"DailyChallengeButton", State::DailyChallengePannel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int clicks = TimesPlayed(kClick);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(game().currentState, c.opens);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_EQ(static_cast<bool>(Shown(State::MainMenu)), c.overTheMenu);
        EXPECT_EQ(TimesPlayed(kClick), clicks + 1);
        // Brings the main menu back, so that the next case finds its button again.
        menus().PopMenu();
        RunFrames(1);
    }
    EXPECT_EQ(game().currentState, State::MainMenu);
}

TEST_F(ScreensTest, PlayClicksAndOpensTheLoadingOverlayAndAPopupOverTheMenuTakesTheTapInstead) {
    // Looked up afresh on each call. The overlay is part of the main menu and exists while hidden,
    // so the lookup has to find inactive objects too.
    const auto loading = [this] { return Widget(State::MainMenu, "Loading"); };
    menus().PushMenu(State::ExitPopUp);
    RunSeconds(0.5);
    const Ref<GameObject> play = Widget(State::MainMenu, "PlayButton");
    ASSERT_TRUE(play);
    Tap(*play);
    EXPECT_FALSE(loading()->activeSelf()) << "the popup's card stops the tap";
    Tap(*Widget(State::MainMenu, "StoreButton"));  // outside the card
    EXPECT_EQ(game().currentState, State::ExitPopUp) << "the dimmed backdrop stops the tap";

    Tap(*Widget(State::ExitPopUp, "ExitNoButton"));
    RunSeconds(1.0);  // the popup plays its closing clip first
    EXPECT_FALSE(Shown(State::ExitPopUp));
    // Counted after the popup has closed, so a click from its No button is not mistaken for the
    // one from Play.
    const int clicks = TimesPlayed(kClick);
    Tap(*Widget(State::MainMenu, "PlayButton"));
    EXPECT_TRUE(loading()->activeSelf());
    EXPECT_EQ(TimesPlayed(kClick), clicks + 1);
    EXPECT_EQ(game().currentState, State::MainMenu) << "the run starts once the offer is answered";
}

TEST_F(ScreensTest, GameOverOpensOverTheRunsHudWithTheSaveMeOfferAndNoWayBack) {
    // The HUD is the one entry the fixture keeps from the scene, so this push opens the scene's
    // own HUD.
    menus().PushMenu(State::HUDController);
    RunFrames(1);
    const Ref<BaseMenu> hud = Shown(State::HUDController);
    ASSERT_TRUE(hud);
    menus().PushMenu(State::GameOver);
    RunFrames(1);
    const Ref<BaseMenu> gameOver = Shown(State::GameOver);
    ASSERT_TRUE(gameOver);
    EXPECT_TRUE(gameOver->isPopup);
    EXPECT_TRUE(hud) << "a revive goes on with the same HUD";
    EXPECT_TRUE(Widget(State::GameOver, "SaveMe")->activeSelf());
    EXPECT_FALSE(Widget(State::GameOver, "Final")->activeSelf());
    EXPECT_FALSE(Widget(State::GameOver, "BackButton")) << "only a revive may return to the run";
}

TEST_F(ScreensTest, APopupScalesInWithinAFewTenthsOfASecond) {
    for (const PanelCase& c : kPanels) {
        if (!c.isPopup) continue;
        SCOPED_TRACE(Name(c.state));
        menus().PushMenu(c.state);
        // Found before any frame has run, so pushing a menu must build its widgets at once.
        const Ref<GameObject> card = Widget(c.state, "Card");
        ASSERT_TRUE(card);
        RunFrames(1);
        EXPECT_LT(card->transform().localScale().x, 0.9f);
        RunSeconds(0.4);
        // An exact comparison: the animation has to end on a scale of 1, and coming close is not
        // enough.
        EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
        ASSERT_TRUE(Press("BackButton"));
    }
}

// Labels stay inside their widgets, text is large enough for a phone held upright, and
// buttons are big enough for a thumb.
TEST_F(ScreensTest, EveryScreenKeepsItsWordsInsideReadableWidgets) {
    std::vector<State> states{State::MainMenu, State::GameOver, State::MissionsPanel, State::DailyChallengePannel,
                              State::HighScorePanel};
    for (const PanelCase& c : kPanels) states.push_back(c.state);
    for (State state : states) {
        SCOPED_TRACE(Name(state));
        // The main menu is already open and is the base the other screens are pushed on, so it is
        // neither pushed nor popped.
        if (state != State::MainMenu) menus().PushMenu(state);
        // Gives opening animations time to end, since a card still scaling in would be measured
        // too small.
        RunSeconds(0.5);
        const Ref<BaseMenu> screen = Shown(state);
        ASSERT_TRUE(screen);
        // The high-score panel closes by itself.
        ExpectReadable(ui, screen->gameObject(), state != State::HighScorePanel);
        if (state != State::MainMenu) menus().PopMenu();
        RunFrames(1);
    }
}

TEST_F(ScreensTest, TheMainMenusOverlaysKeepTheirWordsInsideReadableWidgets) {
    struct Case {
        std::vector<std::string> presses;
        std::string overlay;
    };
    // The rows form one chain and their order matters: each starts from the overlay the row before
    // left open. Withdrawing consent leads to the consent popup, accepting keeps that popup open
    // with an OK button, and the last row presses OK before it opens the next panel.
    const std::vector<Case> cases{{{"PlayButton"}, "Loading"},
                                  {{"MenuButton", "ConsentButton"}, "WithdrawConsent"},
                                  {{"WithdrawYesButton"}, "GDPRPopup"},
                                  {{"AcceptButton"}, "GDPRPopup"},
                                  {{"ConsentOkButton", "MenuButton", "MoreGamesButton"}, "MoreGamesPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        for (const std::string& button : c.presses) ASSERT_TRUE(Press(button)) << button;
        RunSeconds(0.5);
        const Ref<GameObject> overlay = Widget(State::MainMenu, c.overlay);
        // Overlays can be found while hidden, so being found is not enough; the overlay and its
        // parents must be active.
        ASSERT_TRUE(overlay && overlay->activeInHierarchy());
        ExpectReadable(ui, *overlay);
    }
}

}  // namespace
