/*
 * Builds the popup where the player sees coins and unicorn charges and buys more charges. Two rows
 * on the card show the totals, and their number labels are handed to DoubleTapPowerController. The
 * buttons call that controller through a Ref. A notice for too few coins is built last and hidden;
 * it covers the card when shown, and goes away by its own button or after a set time.
 */
#include "content/screens/UnicornPopup.h"

#include <string>

#include "content/screens/Panels.h"
#include "content/screens/Twinkle.h"
#include "content/screens/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/behaviours/Lifetime.h"
#include "game/screens/menus/DoubleTapPowerController.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec2 kCardSize{920.0f, 1200.0f};
constexpr glm::vec2 kTotalSize{640.0f, 130.0f};
constexpr float kIconSide = 96.0f;
constexpr float kNoticeSeconds = 3.0f;

constexpr glm::vec4 kTotalTray = Rgb(0x23306B, 0.9f);
constexpr glm::vec4 kUnicornPink = Rgb(0xFF7AC8);

// References into a finished row, so that AddCoins and AddCharges can each dress the icon in their
// own way. The objects belong to the card.
struct Total {
    GameObject& row;
    GameObject& icon;
    engine::Text& number;
};

// A dark row `down` below the card's top with an icon at its left end and a number.
Total AddTotal(GameObject& card, const std::string& name, float down, const glm::vec4& iconColour) {
    // `down` is the row's top edge, so half the height is added to reach its centre. Coins at 250
    // fill 250 to 380 and charges at 420 fill 420 to 550, which leaves 40 between them.
    GameObject& row = Placed(card, name, {{0.5f, 1.0f}, kTotalSize, {0.0f, -down - kTotalSize.y * 0.5f}});
    Round(row, kTotalTray);
    row.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& icon = Disc(row, "Icon", {{0.0f, 0.5f}, glm::vec2(kIconSide), {20.0f + kIconSide * 0.5f, 0.0f}}, iconColour);
    // The icon ends at 20 + 96 = 116, so the number's area starts at 140 and keeps 30 free at the
    // right.
    engine::Text& number =
        Write(Stretched(row, name + "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {140.0f, 0.0f}, {-30.0f, 0.0f}), "0", 64, kWhite);
    number.alignment = engine::TextAnchor::MiddleRight;
    return {row, icon, number};
}

engine::Text& AddCoins(GameObject& card, float down) {
    const Total total = AddTotal(card, "Coins", down, kGoldRim);
    // A disc of 70 on one of 96 leaves a rim 13 wide, which makes the icon look like a coin.
    Disc(total.icon, "Face", {{0.5f, 0.5f}, glm::vec2(70.0f)}, kGold);
    return total.number;
}

// With a charge or more the icon twinkles and a hint says what a charge is for; without
// one both stay hidden.
engine::Text& AddCharges(GameObject& card, float down) {
    const Total total = AddTotal(card, "Charges", down, kUnicornPink);
    Write(Stretched(total.icon, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u265E", 56, kWhite);
    // The player sits on the row and not on the star it animates, so switching the star off does
    // not stop it.
    auto& twinkle = total.row.AddComponent<SpriteAnimation>();
    Twinkle(total.icon, "ChargeTwinkle", {{1.0f, 1.0f}, glm::vec2(64.0f), {-6.0f, -6.0f}}, kWhite, twinkle);
    // Starts where the number's area starts but ends 90 before it, which leaves the right end of
    // the row to the number.
    GameObject& hintBox = Stretched(total.row, "RideHint", {0.0f, 0.0f}, {1.0f, 1.0f}, {140.0f, 0.0f}, {-120.0f, 0.0f});
    engine::Text& hint = Write(hintBox, "Ready to ride!", 40, kUnicornPink);
    hint.alignment = engine::TextAnchor::MiddleLeft;
    // Gives the hint to the component that plays the star, so the two can be handled together.
    twinkle.uniText = hint;
    return total.number;
}

// Covers the card while it is shown, so only its own button takes presses.
GameObject& AddNotEnoughCoins(GameObject& card, const Ref<DoubleTapPowerController>& popup) {
    GameObject& notice = Stretched(card, "NotEnoughCoins", {0.0f, 0.0f}, {1.0f, 1.0f});
    Round(notice, kCardCream);
    Write(Stretched(notice, "Message", {0.0f, 0.5f}, {1.0f, 0.5f}, {60.0f, 40.0f}, {-60.0f, 260.0f}),
          "Not enough coins!", 72, kScreenBlue);
    // The price comes from the same constant as the text on the buy button, so the two cannot
    // disagree.
    Write(Stretched(notice, "Price", {0.0f, 0.5f}, {1.0f, 0.5f}, {60.0f, -100.0f}, {-60.0f, 20.0f}),
          "A charge costs " + std::to_string(DoubleTapPowerController::kChargePrice) + " coins", 52, kScreenBlue);
    AddButton(notice, "NotEnoughCloseButton", "OK", kBackLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 125.0f}}, 56,
              [popup] { popup->CloseNotEnoughCoinDisable(); });
    // It also leaves on its own, even over a frozen game.
    auto& leave = notice.AddComponent<AutoDisableDialogue>();
    // The notice carries its own timer and names itself as the thing to switch off.
    leave.DialogueToDisable = notice;
    leave.timeToDisable = kNoticeSeconds;
    notice.SetActive(false);
    return notice;
}

}  // namespace

engine::Template UnicornChargePopup() {
    return {std::string(ToString(ScreenState::DOUBLETAPPOPUP)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& popup = root.AddComponent<DoubleTapPowerController>();
                popup.state = ScreenState::DOUBLETAPPOPUP;
                popup.isPopup = true;
                // Captured by value in the callbacks, which run after this builder has returned.
                const Ref<DoubleTapPowerController> menu = popup;

                GameObject& card = PopupCard(root, "Unicorn Charges", kCardSize);
                popup.coinsText = AddCoins(card, 250.0f);
                popup.doublePowerText = AddCharges(card, 420.0f);

                const std::string price = std::to_string(DoubleTapPowerController::kChargePrice);
                // The three buttons are placed from the card's bottom up: close fills 50 to 200,
                // store 240 to 390 and buy 420 to 590, below the totals, which end 650 above the
                // bottom.
                popup.coinBtn = AddButton(card, "BuyUnicornButton", "\u265E Buy 1 for " + price, kPlayLook,
                                          {{0.5f, 0.0f}, {640.0f, 170.0f}, {0.0f, 505.0f}}, 60,
                                          [menu] { menu->DoubleTapBuyerCallBack(); });
                AddButton(card, "UnicornStoreButton", "\u2605 Store", kMenuLook, {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 315.0f}},
                          56, [menu] { menu->StoreBtnCallback(); });
                AddButton(card, "UnicornCloseButton", "\u2715 Close", kCloseLook,
                          {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 125.0f}}, 56, [menu] { menu->closeDoubleTapPopUp(); });
                // Added after the buttons so that it lies over them; built earlier, it would be
                // drawn beneath them.
                popup.notEnoghCoins = AddNotEnoughCoins(card, menu);
            }};
}

}  // namespace content
