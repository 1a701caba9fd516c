#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/screens/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/PurchaseConfirm.h"

// Pieces the store and the character screens share: the coin balance pill, coin icons,
// numbers that bump when they change, and the offer of free coins for a video.
namespace content {

inline constexpr glm::vec4 kPillTray = Rgb(0x000000, 0.3f);
inline constexpr ButtonLook kBuyLook{Rgb(0x4CC35A), Rgb(0x2F8A3B)};
inline constexpr ButtonLook kVideoLook{Rgb(0xB15CFF), Rgb(0x7A35C2)};

// The label on a button's face (see AddButton), moved `indent` right to leave room for an icon.
engine::Text& ButtonLabel(engine::GameObject& button, float indent = 0.0f);
// Makes a label's number bump when it changes (see ShowNumber).
void AddBump(engine::GameObject& label);
// A label whose number bumps when it changes (see ShowNumber).
engine::Text& Number(engine::GameObject& object, int size, const glm::vec4& colour);
// A dark pill with a coin and the balance, at `box`; returns the balance label.
engine::Text& CoinPill(engine::GameObject& parent, const std::string& name, const Box& box,
                       const glm::vec4& tray = kPillTray);

struct VideoOffer {
    engine::GameObject& root;  // hidden until asked for
    engine::Text& balance;     // counts up while the reward is paid
};
// A popup offering 200 coins for a video: its card closes with the clip "PopupClose".
// "<prefix>WatchButton" calls `watch`, "<prefix>CloseButton" hides the popup, then calls
// `closed` when given.
VideoOffer AddVideoOffer(engine::GameObject& screen, const std::string& prefix, const std::string& title,
                         const std::string& message, std::function<void()> watch, std::function<void()> closed = {});

// A small popup asking to confirm a dear purchase: "<prefix>ConfirmYesButton" makes it,
// "<prefix>ConfirmNoButton" (also the back key) drops it. Hidden until it asks.
engine::Ref<PurchaseConfirm> AddPurchaseConfirm(engine::GameObject& screen, const std::string& prefix);

// Plays a popup's opening again, for a popup that was closed by its clip and is shown anew.
void ReplayOpening(engine::GameObject& popupRoot);

}  // namespace content
