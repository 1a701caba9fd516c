/*
 * Builds the exit popup: a card with a leave and a stay button, whose presses go to the
 * ExitMenuScript on the root. The root also carries the closing clip, which is stored here and
 * left for the menu to play.
 */
#include "content/screens/ExitPopup.h"

#include <string>

#include "content/screens/Panels.h"
#include "content/screens/Widgets.h"
#include "engine/render/Animation.h"
#include "game/screens/menus/ExitMenuScript.h"

namespace content {
namespace {

using engine::GameObject;

// The closing clip shrinks the card away during the second the popup waits before it goes.
constexpr float kCloseSeconds = 0.4f;

}  // namespace

engine::Template ExitPopupScreen() {
    return {std::string(ToString(ScreenState::ExitPopUp)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& popup = root.AddComponent<ExitMenuScript>();
                popup.state = ScreenState::ExitPopUp;
                popup.isPopup = true;
                auto& clips = root.AddComponent<engine::Animation>();
                // Otherwise the clip would start with the popup and shrink the card as soon as it
                // opened.
                clips.playAutomatically = false;
                clips.AddClip(PopupCloseClip(kCloseSeconds, 0.0f));

                GameObject& card = PopupCard(root, "Leave the game?", {920.0f, 700.0f});
                const engine::Ref<ExitMenuScript> menu = popup;
                // Leave covers 220 to 380 above the card's bottom and stay 30 to 190, a gap of 30.
                AddButton(card, "ExitYesButton", "Leave", kCloseLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 300.0f}}, 60,
                          [menu] { menu->ExitYesCallBack(); });
                AddButton(card, "ExitNoButton", "Stay", kRunAgainLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 110.0f}}, 60,
                          [menu] { menu->ExitNoCallBack(); });
            }};
}

}  // namespace content
