/*
 * Assembles coin displays and popups from the basic widgets and hands back the parts the caller
 * has to keep updating. Names and layout are fixed when a piece is built; behaviour comes from the
 * callbacks and components attached to it. Both popups are built once and left switched off, so
 * the caller must show them. A popup closed by its clip needs its opening replayed when it is
 * shown again.
 */
#include "content/screens/ShopWidgets.h"

#include <stdexcept>
#include <utility>

#include "content/screens/Panels.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Transitions.h"
#include "game/services/VideoButton.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kBumpSeconds = 0.25f;
constexpr float kBumpScale = 1.3f;
constexpr float kCloseSeconds = 0.3f;

}  // namespace

// Looks among direct children for "Face", then for "Label" inside it, so it depends on the
// hierarchy AddButton makes and throws std::logic_error on anything else. The indent moves just
// the left edge: 70 on a button 320 wide leaves the text the span from 70 to 320.
engine::Text& ButtonLabel(GameObject& button, float indent) {
    const auto named = [](GameObject& parent, const char* name) -> GameObject& {
        for (engine::Transform* child : parent.transform().children()) {
            if (child->gameObject().name() == name) return child->gameObject();
        }
        throw std::logic_error(std::string("a button without ") + name);
    };
    GameObject& label = named(named(button, "Face"), "Label");
    label.GetComponent<engine::RectTransform>()->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f}, {indent, 0.0f}, {0.0f, 0.0f});
    return *label.GetComponent<engine::Text>();
}

void AddBump(GameObject& label) {
    auto& bump = label.AddComponent<engine::ScaleTransition>();
    bump.from = glm::vec3(kBumpScale);
    bump.to = glm::vec3(1.0f);
    bump.duration = kBumpSeconds;
    bump.ease = engine::Ease::BackOut;
    bump.useUnscaledTime = true;
    // Rests the label at the end of the transition, scale 1, so it doesn't start out enlarged.
    bump.Sample(1.0f);
}

engine::Text& Number(GameObject& object, int size, const glm::vec4& colour) {
    engine::Text& text = Write(object, "0", size, colour);
    AddBump(object);
    return text;
}

engine::Text& CoinPill(GameObject& parent, const std::string& name, const Box& box, const glm::vec4& tray) {
    GameObject& pill = Placed(parent, name, box);
    Round(pill, tray);
    pill.GetComponent<engine::Image>()->raycastTarget = false;
    // A pill 120 high gets a coin of 90, spanning 15 to 105 from the left; the number then starts
    // at 120 and stops 30 short of the right edge. The box must be more than 30 high for the coin
    // to have a size.
    const float side = box.size.y - 30.0f;
    CoinIcon(pill, {{0.0f, 0.5f}, glm::vec2(side), {15.0f + side * 0.5f, 0.0f}});
    engine::Text& number =
        Number(Stretched(pill, name + "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {side + 30.0f, 0.0f}, {-30.0f, 0.0f}), 60, kWhite);
    number.alignment = engine::TextAnchor::MiddleRight;
    return number;
}

VideoOffer AddVideoOffer(GameObject& screen, const std::string& prefix, const std::string& title,
                         const std::string& message, std::function<void()> watch, std::function<void()> closed) {
    GameObject& root = Stretched(screen, prefix + "VideoOffer", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& card = PopupCard(root, title, {920.0f, 900.0f});
    Write(Stretched(card, "Message", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -390.0f}, {-60.0f, -200.0f}), message, 50,
          kScreenBlue);
    engine::Text& balance =
        CoinPill(card, prefix + "Balance", {{0.5f, 1.0f}, {560.0f, 120.0f}, {0.0f, -465.0f}}, Rgb(0x23306B, 0.9f));
    AddButton(card, prefix + "WatchButton", "\u25B6 Watch video", kVideoLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 280.0f}},
              60, std::move(watch))
        .AddComponent<VideoButton>();
    // Hides the popup at once, without the closing clip, and before `closed` runs, so that
    // callback finds it already off. `closed` is tested because calling an empty std::function
    // throws; `watch` gets no such test and must be set.
    AddButton(card, prefix + "CloseButton", "\u2715 No thanks", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 115.0f}},
              52, [offer = engine::Ref<GameObject>(root), closed = std::move(closed)] {
                  offer->SetActive(false);
                  if (closed) closed();
              });
    // Shrinks the card away; the screen switches the popup off once the reward is paid.
    root.AddComponent<engine::Animation>().AddClip(PopupCloseClip(kCloseSeconds, 0.6f));
    root.SetActive(false);
    return {root, balance};
}

engine::Ref<PurchaseConfirm> AddPurchaseConfirm(GameObject& screen, const std::string& prefix) {
    GameObject& root = Stretched(screen, prefix + "Confirm", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& card = PopupCard(root, "Are you sure?", {860.0f, 640.0f});
    auto& confirm = root.AddComponent<PurchaseConfirm>();
    confirm.popup = root;
    confirm.question = Write(Stretched(card, "Question", {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -330.0f}, {-50.0f, -200.0f}),
                             "", 56, kScreenBlue);
    const engine::Ref<PurchaseConfirm> asks(confirm);
    AddButton(card, prefix + "ConfirmYesButton", "\u2714 Yes", kBuyLook, {{0.0f, 0.0f}, {340.0f, 160.0f}, {230.0f, 130.0f}}, 60,
              [asks] { asks->Yes(); });
    AddButton(card, prefix + "ConfirmNoButton", "\u2715 No", kCloseLook, {{1.0f, 0.0f}, {340.0f, 160.0f}, {-230.0f, 130.0f}}, 60,
              [asks] { asks->No(); });
    root.SetActive(false);
    return asks;
}

void ReplayOpening(GameObject& popupRoot) {
    for (engine::Transform* child : popupRoot.transform().children()) {
        if (child->gameObject().name() != "Card") continue;
        // Undoes the shrinking of the closing clip; a card without a ScaleTransition depends on
        // this line alone.
        child->SetLocalScale(glm::vec3(1.0f));
        if (const auto grow = child->gameObject().GetComponent<engine::ScaleTransition>()) {
            // Going to the start before playing keeps the finished look from showing first.
            grow->Sample(0.0f);
            grow->PlayForward();
        }
    }
    if (const auto fade = popupRoot.GetComponent<engine::FadeTransition>()) {
        fade->Sample(0.0f);
        fade->PlayForward();
    }
}

}  // namespace content
