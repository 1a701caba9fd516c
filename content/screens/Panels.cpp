#include "content/screens/Panels.h"

#include <utility>

#include <glm/glm.hpp>

#include "content/screens/ExitPopup.h"
#include "content/screens/GameOverScreen.h"
#include "content/screens/UnicornPopup.h"
#include "content/screens/Widgets.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Transitions.h"
#include "game/flow/BaseMenu.h"
#include "game/flow/MenuManager.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kMargin = 60.0f;
constexpr float kPopupOpenSeconds = 0.3f;
constexpr float kMenuButtonHeight = 140.0f;
constexpr float kMenuGap = 40.0f;
constexpr float kMenuRowGap = 20.0f;  // tight, so the tray's three rows leave the runner in view

constexpr glm::vec4 kBodyTint = Rgb(0xFFFFFF, 0.1f);
constexpr glm::vec4 kMenuTray = Rgb(0x23306B, 0.85f);

// What a titled screen is made of: its menu, the surface its buttons go on (the screen or
// the popup's card) and the space left for its content.
struct Frame {
    BaseMenu& menu;
    GameObject& surface;
    GameObject& body;
};

// A title line across the top of `surface`, `fromTop` below its edge.
void AddTitle(GameObject& surface, const std::string& title, float fromTop, int size, const glm::vec4& colour) {
    constexpr float kHeight = 130.0f;
    Write(Stretched(surface, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -fromTop - kHeight}, {-kMargin, -fromTop}),
          title, size, colour);
}

Frame BuildFullScreen(GameObject& root, BaseMenu& menu, const std::string& title) {
    Fill(root, kScreenBlue);
    AddTitle(root, title, 240.0f, 84, kWhite);
    GameObject& body = Stretched(root, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, kMargin}, {-kMargin, -420.0f});
    Round(body, kBodyTint);
    return {menu, root, body};
}

Frame BuildPopup(GameObject& root, BaseMenu& menu, const std::string& title) {
    GameObject& card = PopupCard(root, title, {920.0f, 800.0f});
    GameObject& body = Stretched(card, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, {50.0f, 50.0f}, {-50.0f, -220.0f});
    return {menu, card, body};
}

Frame BuildFrame(GameObject& root, const std::string& title, ScreenState state, bool isPopup) {
    root.SetLayer(kInterfaceLayer);
    auto& menu = root.AddComponent<BaseMenu>();
    menu.state = state;
    menu.isPopup = isPopup;
    return isPopup ? BuildPopup(root, menu, title) : BuildFullScreen(root, menu, title);
}

void AddBackButton(const Frame& frame, bool isPopup) {
    const auto back = [menu = engine::Ref<BaseMenu>(frame.menu)] { menu->BackBtnPressed(); };
    if (isPopup) {
        AddButton(frame.body, "BackButton", "\u2715 Close", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 75.0f}},
                  56, back);
    } else {
        AddButton(frame.surface, "BackButton", "\u2190 Back", kBackLook,
                  {{0.0f, 1.0f}, {300.0f, 140.0f}, {kMargin + 150.0f, -kMargin - 70.0f}}, 52, back);
    }
}

// A row across `parent` whose buttons the layout lines up, centred.
GameObject& ButtonRow(GameObject& parent, const std::string& name, float fromBottom, float height) {
    GameObject& row = Stretched(parent, name, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, fromBottom}, {0.0f, fromBottom + height});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = kMenuGap;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    return row;
}

}  // namespace

GameObject& PopupCard(GameObject& root, const std::string& title, glm::vec2 size) {
    Fill(root, kBackdrop);  // also stops presses from reaching the screen below
    GameObject& card = Placed(root, "Card", {{0.5f, 0.5f}, size});
    Round(card, kCardCream);
    AddTitle(card, title, 60.0f, 72, kScreenBlue);

    // Unscaled, so a popup over a frozen game still opens.
    auto& grow = card.AddComponent<engine::ScaleTransition>();
    grow.from = glm::vec3(0.7f);
    grow.to = glm::vec3(1.0f);
    grow.duration = kPopupOpenSeconds;
    grow.ease = engine::Ease::BackOut;
    grow.useUnscaledTime = true;
    auto& fade = root.AddComponent<engine::FadeTransition>();
    fade.duration = kPopupOpenSeconds;
    fade.ease = engine::Ease::QuadOut;
    fade.useUnscaledTime = true;
    grow.PlayForward();
    fade.PlayForward();
    return card;
}

engine::Template TitledPanel(std::string title, ScreenState state, bool isPopup) {
    return {std::string(ToString(state)), [title = std::move(title), state, isPopup](GameObject& root) {
                AddBackButton(BuildFrame(root, title, state, isPopup), isPopup);
            }};
}

engine::Template MainMenuScreen(std::function<void()> play) {
    return {std::string(ToString(ScreenState::MainMenu)), [play = std::move(play)](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                root.AddComponent<BaseMenu>().state = ScreenState::MainMenu;
                // No background: the runner and the track stay in view between the name and the buttons.
                const Box name{{0.5f, 1.0f}, {1000.0f, 200.0f}, {0.0f, -300.0f}};
                Write(Placed(root, "TitleShadow", {name.anchor, name.size, name.position + glm::vec2(6.0f, -8.0f)}),
                      "Lane Dash", 132, kShadow);
                Write(Placed(root, "Title", name), "Lane Dash", 132, kWhite);

                // Above the runner, who stands between it and the tray.
                AddButton(root, "PlayButton", "\u25B6 Play", kPlayLook, {{0.5f, 0.0f}, {640.0f, 220.0f}, {0.0f, 1000.0f}},
                          96, play);

                // Bottom edge of the tray's row `n`, counted from the bottom.
                const auto rowAt = [](int n) { return kMenuRowGap + static_cast<float>(n) * (kMenuRowGap + kMenuButtonHeight); };
                GameObject& tray =
                    Stretched(root, "MenuTray", {0.0f, 0.0f}, {1.0f, 0.0f}, {40.0f, 30.0f}, {-40.0f, 30.0f + rowAt(3)});
                Round(tray, kMenuTray);
                struct Entry {
                    const char* name;
                    const char* label;
                    ScreenState state;
                };
                const Entry unicorn[] = {{"UnicornButton", "\u265E Unicorns", ScreenState::DOUBLETAPPOPUP}};
                const Entry top[] = {{"StoreButton", "\u2605 Store", ScreenState::STORE},
                                     {"CharactersButton", "\u263A Characters", ScreenState::CharacterSelection}};
                const Entry bottom[] = {{"MissionsButton", "\u2691 Missions", ScreenState::MissionsPanel},
                                        {"DailyChallengeButton", "\u2600 Daily", ScreenState::DailyChallengePannel}};
                const auto fill = [](GameObject& row, const auto& entries) {
                    for (const Entry& entry : entries) {
                        AddButton(row, entry.name, entry.label, kMenuLook, {{0.5f, 0.5f}, {440.0f, kMenuButtonHeight}},
                                  50, [state = entry.state] { MenuManager::Instance()->PushMenu(state); });
                    }
                };
                fill(ButtonRow(tray, "UnicornRow", rowAt(2), kMenuButtonHeight), unicorn);
                fill(ButtonRow(tray, "TopRow", rowAt(1), kMenuButtonHeight), top);
                fill(ButtonRow(tray, "BottomRow", rowAt(0), kMenuButtonHeight), bottom);
            }};
}

void AddScreens(MenuManager& menus, std::function<void()> play) {
    struct Panel {
        ScreenState state;
        const char* title;
        bool isPopup;
    };
    constexpr Panel kPanels[] = {
        {ScreenState::STORE, "Power-up Store", false},
        {ScreenState::CharacterSelection, "Characters", false},
        {ScreenState::MissionsPanel, "Missions", false},
        {ScreenState::DailyChallengePannel, "Daily Challenge", false},
        {ScreenState::PAUSEMENU, "Paused", true},
    };
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::MainMenu, false, MainMenuScreen(std::move(play))));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::GameOver, true, GameOverPannelScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::HighScorePanel, true, HighScoreScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::ExitPopUp, true, ExitPopupScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::DOUBLETAPPOPUP, true, UnicornChargePopup()));
    for (const Panel& panel : kPanels) {
        menus.menus.push_back(
            MenuEntry::FromTemplate(panel.state, panel.isPopup, TitledPanel(panel.title, panel.state, panel.isPopup)));
    }
}

}  // namespace content
