#include "content/screens/Panels.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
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

namespace {

using engine::GameObject;
using engine::Ref;
using State = ScreenState;

constexpr const char* kClick = "_buttonClickSound";
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

std::string Name(State state) { return std::string(ToString(state)); }

template <class T>
void CollectAll(const GameObject& root, std::vector<Ref<T>>& out) {
    for (const Ref<T>& own : root.GetComponents<T>()) out.push_back(own);
    for (engine::Transform* child : root.transform().children()) CollectAll(child->gameObject(), out);
}

// The game scene as the program loads it, with the interface and these screens in place
// of whatever the scene registers besides the run's HUD.
class ScreensTest : public EngineFixture {
protected:
    ScreensTest() {
        content::RegisterScenes(engine);
        engine.LoadSceneNow("Game");
        std::vector<MenuEntry>& entries = menus().menus;
        std::erase_if(entries, [](const MenuEntry& entry) { return entry.state != State::HUDController; });
        content::AddScreens(menus(), [this] { ++plays; });
        RunFrames(1);
    }

    // A press whose handler throws is only logged; none may.
    void TearDown() override {
        for (const std::string& error : log.errors()) ADD_FAILURE() << error;
    }

    MenuManager& menus() { return *MenuManager::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }

    Ref<BaseMenu> Shown(State state) const {
        for (const Ref<BaseMenu>& menu : engine.FindObjectsOfType<BaseMenu>()) {
            if (menu->state == state) return menu;
        }
        return nullptr;
    }

    std::string TitleOf(const BaseMenu& menu) const {
        const Ref<GameObject> title = FindNamed(menu.gameObject(), "Title");
        return title ? title->GetComponent<engine::Text>()->text : "(no title)";
    }

    Ref<GameObject> Widget(State state, const std::string& name) const {
        const Ref<BaseMenu> menu = Shown(state);
        return menu ? FindNamed(menu->gameObject(), name) : nullptr;
    }

    // A real press and release in the middle of a widget, as a finger would make it.
    void Tap(const GameObject& widget) {
        ui.Layout(kScreen);
        const glm::vec2 at = widget.GetComponent<engine::RectTransform>()->rect().PointAt(glm::vec2(0.5f));
        input->MouseDown(at);
        RunFrames(1);
        input->MouseUp(at);
        RunFrames(1);
    }

    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    int plays = 0;
};

struct PanelCase {
    State state;
    std::string title;
    bool isPopup;
};

const std::vector<PanelCase> kPanels{
    {State::STORE, "Power-up Store", false},
    {State::CharacterSelection, "Characters", false},
    {State::MissionsPanel, "Missions", false},
    {State::DailyChallengePannel, "Daily Challenge", false},
    {State::PAUSEMENU, "Paused", true},
};

TEST_F(ScreensTest, TheSceneOpensOnTheMainMenuWithTheGamesName) {
    const Ref<BaseMenu> menu = Shown(State::MainMenu);
    ASSERT_TRUE(menu);
    EXPECT_EQ(TitleOf(*menu), "Lane Dash");
    EXPECT_FALSE(menu->isPopup);
    EXPECT_FALSE(Widget(State::MainMenu, "BackButton")) << "the back key on the main menu belongs to GameManager";
}

TEST_F(ScreensTest, EachScreenOpensWithItsTitleAndItsBackButtonGoesBackOneScreen) {
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(Name(c.state));
        const Ref<BaseMenu> mainMenu = Shown(State::MainMenu);
        ASSERT_TRUE(mainMenu);

        menus().PushMenu(c.state);
        RunFrames(1);
        const Ref<BaseMenu> screen = Shown(c.state);
        ASSERT_TRUE(screen);
        EXPECT_EQ(TitleOf(*screen), c.title);
        EXPECT_EQ(screen->isPopup, c.isPopup);
        EXPECT_EQ(game().currentState, c.state);
        EXPECT_EQ(static_cast<bool>(mainMenu), c.isPopup)
            << "a popup keeps the screen below alive, a full screen replaces it";
        EXPECT_EQ(static_cast<bool>(Shown(State::MainMenu)), c.isPopup);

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
    };
    const std::vector<Case> cases{{"StoreButton", State::STORE},
                                  {"CharactersButton", State::CharacterSelection},
                                  {"MissionsButton", State::MissionsPanel},
                                  {"DailyChallengeButton", State::DailyChallengePannel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int clicks = TimesPlayed(kClick);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(game().currentState, c.opens);
        EXPECT_TRUE(Shown(c.opens));
        EXPECT_FALSE(Shown(State::MainMenu));
        EXPECT_EQ(TimesPlayed(kClick), clicks + 1);
        ASSERT_TRUE(Press("BackButton"));
    }
    EXPECT_EQ(plays, 0);
}

TEST_F(ScreensTest, PlayClicksAndStartsARunAndAPopupOverTheMenuTakesTheTapInstead) {
    Tap(*Widget(State::MainMenu, "PlayButton"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(TimesPlayed(kClick), 1);
    EXPECT_EQ(game().currentState, State::MainMenu) << "the run itself pushes the HUD";

    menus().PushMenu(State::ExitPopUp);
    RunSeconds(0.5);
    const Ref<GameObject> play = Widget(State::MainMenu, "PlayButton");
    ASSERT_TRUE(play);
    Tap(*play);
    EXPECT_EQ(plays, 1) << "the popup's card stops the tap";
    Tap(*Widget(State::MainMenu, "StoreButton"));  // outside the card
    EXPECT_EQ(game().currentState, State::ExitPopUp) << "the dimmed backdrop stops the tap";

    Tap(*Widget(State::ExitPopUp, "ExitNoButton"));
    RunSeconds(1.0);  // the popup plays its closing clip first
    EXPECT_FALSE(Shown(State::ExitPopUp));
    Tap(*Widget(State::MainMenu, "PlayButton"));
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(TimesPlayed(kClick), 3);
}

TEST_F(ScreensTest, GameOverOpensOverTheRunsHudWithTheSaveMeOfferAndNoWayBack) {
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
        const Ref<GameObject> card = Widget(c.state, "Card");
        ASSERT_TRUE(card);
        RunFrames(1);
        EXPECT_LT(card->transform().localScale().x, 0.9f);
        RunSeconds(0.4);
        EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
        ASSERT_TRUE(Press("BackButton"));
    }
}

// Labels stay inside their widgets, text is large enough for a phone held upright, and
// buttons are big enough for a thumb.
TEST_F(ScreensTest, EveryScreenKeepsItsWordsInsideReadableWidgets) {
    std::vector<State> states{State::MainMenu, State::GameOver, State::HighScorePanel};
    for (const PanelCase& c : kPanels) states.push_back(c.state);
    for (State state : states) {
        SCOPED_TRACE(Name(state));
        if (state != State::MainMenu) menus().PushMenu(state);
        RunSeconds(0.5);
        const Ref<BaseMenu> screen = Shown(state);
        ASSERT_TRUE(screen);
        std::vector<engine::ScreenQuad> quads;
        ui.CollectQuads(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), quads);
        ui.Layout(kScreen);

        std::vector<Ref<engine::Text>> texts;
        CollectAll(screen->gameObject(), texts);
        ASSERT_FALSE(texts.empty());
        for (const Ref<engine::Text>& text : texts) {
            if (!text->gameObject().activeInHierarchy()) continue;  // hidden parts are drawn when shown
            SCOPED_TRACE(text->text);
            EXPECT_GE(text->fontSize, 40);
            ASSERT_NE(text->texture(), nullptr);
            const glm::vec2 room = text->GetComponent<engine::RectTransform>()->rect().size();
            EXPECT_LE(static_cast<float>(text->texture()->width), room.x);
            EXPECT_LE(static_cast<float>(text->texture()->height), room.y);
        }
        std::vector<Ref<engine::Button>> buttons;
        CollectAll(screen->gameObject(), buttons);
        // The high-score panel closes by itself.
        EXPECT_EQ(buttons.empty(), state == State::HighScorePanel);
        for (const Ref<engine::Button>& button : buttons) {
            if (!button->gameObject().activeInHierarchy()) continue;
            SCOPED_TRACE(button->gameObject().name());
            EXPECT_GE(button->GetComponent<engine::RectTransform>()->rect().size().y, 140.0f);
        }
        if (state != State::MainMenu) menus().PopMenu();
        RunFrames(1);
    }
}

}  // namespace
