#include "content/screens/ExitPopup.h"

#include <memory>
#include <string>

#include "content/screens/Widgets.h"
#include "engine/render/Animation.h"
#include "engine/ui/Transitions.h"
#include "game/screens/menus/ExitMenuScript.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kOpenSeconds = 0.3f;
// The closing clip shrinks the card away during the second the popup waits before it goes.
constexpr float kCloseSeconds = 0.4f;

engine::AnimationClipPtr PopupCloseClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "PopupClose";
    clip->length = kCloseSeconds;
    clip->loop = false;
    clip->tracks.push_back(
        {"Card", engine::AnimationTrack::Property::LocalScale, {{0.0f, glm::vec3(1.0f)}, {kCloseSeconds, glm::vec3(0.0f)}}});
    return clip;
}

// The card grows in; unscaled, so it opens over a frozen game too.
void GrowIn(GameObject& card) {
    auto& grow = card.AddComponent<engine::ScaleTransition>();
    grow.from = glm::vec3(0.7f);
    grow.to = glm::vec3(1.0f);
    grow.duration = kOpenSeconds;
    grow.ease = engine::Ease::BackOut;
    grow.useUnscaledTime = true;
    grow.PlayForward();
}

}  // namespace

engine::Template ExitPopupScreen() {
    return {std::string(ToString(ScreenState::ExitPopUp)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& popup = root.AddComponent<ExitMenuScript>();
                popup.state = ScreenState::ExitPopUp;
                popup.isPopup = true;
                auto& clips = root.AddComponent<engine::Animation>();
                clips.playAutomatically = false;
                clips.AddClip(PopupCloseClip());

                Fill(root, kBackdrop);  // also stops presses from reaching the main menu
                GameObject& card = Placed(root, "Card", {{0.5f, 0.5f}, {920.0f, 700.0f}});
                Round(card, kCardCream);
                GrowIn(card);
                Write(Stretched(card, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -190.0f}, {-60.0f, -60.0f}),
                      "Leave the game?", 72, kScreenBlue);
                const engine::Ref<ExitMenuScript> menu = popup;
                AddButton(card, "ExitYesButton", "Leave", kCloseLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 300.0f}}, 60,
                          [menu] { menu->ExitYesCallBack(); });
                AddButton(card, "ExitNoButton", "Stay", kRunAgainLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 110.0f}}, 60,
                          [menu] { menu->ExitNoCallBack(); });
            }};
}

}  // namespace content
