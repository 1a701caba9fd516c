/*
 * Supplies the shared look of panels and popups and registers the game's screens with the menu
 * manager. A titled panel is built in steps: the menu component goes on the root, then a
 * full-screen or card layout is chosen, and last a back button is tied to that menu. Screens with
 * their own builders can reuse the popup card and its matching close animation. Registration only
 * stores templates next to their state and popup flag; a titled panel's objects are created when
 * its template runs.
 */
#include "content/screens/Panels.h"

#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "content/screens/CharacterScreen.h"
#include "content/screens/DailyPanel.h"
#include "content/screens/ExitPopup.h"
#include "content/screens/MainMenu.h"
#include "content/screens/MissionsScreen.h"
#include "content/screens/StoreScreen.h"
#include "content/screens/GameOverScreen.h"
#include "content/screens/UnicornPopup.h"
#include "content/screens/Widgets.h"
#include "engine/ui/Transitions.h"
#include "game/flow/BaseMenu.h"
#include "game/flow/MenuManager.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kMargin = 60.0f;
constexpr float kPopupOpenSeconds = 0.3f;

constexpr glm::vec4 kBodyTint = Rgb(0xFFFFFF, 0.1f);

// What a titled screen is made of: its menu, the surface its buttons go on (the screen or
// the popup's card) and the space left for its content.
struct Frame {
    // These are references, so a Frame is good only while the screen is being built. Anything that
    // lives longer needs an engine::Ref, as the back button's callback has.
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
    // The title ends 240 + 130 = 370 below the top edge, so starting the body at 420 leaves a gap
    // of 50.
    GameObject& body = Stretched(root, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, {kMargin, kMargin}, {-kMargin, -420.0f});
    Round(body, kBodyTint);
    return {menu, root, body};
}

Frame BuildPopup(GameObject& root, BaseMenu& menu, const std::string& title) {
    GameObject& card = PopupCard(root, title, {920.0f, 800.0f});
    // Inside the 920 by 800 card this leaves a body of 820 by 530. The title ends 60 + 130 = 190
    // below the card's top, just clear of the 220 inset.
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
    // Holds its own Ref to the menu rather than the Frame, which is a temporary and gone long
    // before the button is pressed.
    const auto back = [menu = engine::Ref<BaseMenu>(frame.menu)] { menu->BackBtnPressed(); };
    if (isPopup) {
        // With a height of 150 and its centre 75 up, the button rests exactly on the body's bottom
        // edge; a new height needs half of it as the offset.
        AddButton(frame.body, "BackButton", "\u2715 Close", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 75.0f}},
                  56, back);
    } else {
        AddButton(frame.surface, "BackButton", "\u2190 Back", kBackLook,
                  {{0.0f, 1.0f}, {300.0f, 140.0f}, {kMargin + 150.0f, -kMargin - 70.0f}}, 52, back);
    }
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
    // BackOut runs slightly past its end value before settling, so the card briefly grows beyond
    // full size.
    grow.ease = engine::Ease::BackOut;
    grow.useUnscaledTime = true;
    // The fade sits on the root so that backdrop and card appear together, while the growth is on
    // the card alone and leaves the backdrop covering the whole screen.
    auto& fade = root.AddComponent<engine::FadeTransition>();
    fade.duration = kPopupOpenSeconds;
    fade.ease = engine::Ease::QuadOut;
    fade.useUnscaledTime = true;
    grow.PlayForward();
    fade.PlayForward();
    return card;
}

engine::AnimationClipPtr PopupCloseClip(float seconds, float endScale) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "PopupClose";
    clip->length = seconds;
    clip->loop = false;
    // The track names its target, so "Card" has to stay the same as the object name used in
    // PopupCard. Scale runs from 1, where the opening animation ends, to endScale at the clip's
    // last moment.
    clip->tracks.push_back({"Card", engine::AnimationTrack::Property::LocalScale,
                            {{0.0f, glm::vec3(1.0f)}, {seconds, glm::vec3(endScale)}}});
    return clip;
}

engine::Template TitledPanel(std::string title, ScreenState state, bool isPopup) {
    // The closure owns the title and only reads it, so the template can be run more than once and
    // does not depend on the caller's string.
    return {std::string(ToString(state)), [title = std::move(title), state, isPopup](GameObject& root) {
                AddBackButton(BuildFrame(root, title, state, isPopup), isPopup);
            }};
}

// Entries are appended without a check for existing ones, so a second call on the same manager
// would register each screen twice. The popup flag given here should agree with the isPopup the
// screen sets on its own menu, as it does for MissionsPanel.
void AddScreens(MenuManager& menus) {
    struct Panel {
        ScreenState state;
        const char* title;
        bool isPopup;
    };
    // Panels that need just a title and a back button go in this table; its flag feeds both the
    // menu entry and the panel, so those two cannot disagree.
    constexpr Panel kPanels[] = {
        {ScreenState::PAUSEMENU, "Paused", true},
    };
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::MainMenu, false, MainMenu()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::MissionsPanel, true, MissionsScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::GameOver, true, GameOverPannelScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::HighScorePanel, true, HighScoreScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::ExitPopUp, true, ExitPopupScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::DOUBLETAPPOPUP, true, UnicornChargePopup()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::STORE, false, PowerUpStoreScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::CharacterSelection, false, CharacterSelectionScreen()));
    menus.menus.push_back(MenuEntry::FromTemplate(ScreenState::DailyChallengePannel, false, DailyChallengePanel()));
    for (const Panel& panel : kPanels) {
        menus.menus.push_back(
            MenuEntry::FromTemplate(panel.state, panel.isPopup, TitledPanel(panel.title, panel.state, panel.isPopup)));
    }
}

}  // namespace content
