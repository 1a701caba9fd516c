/*
 * Builds a blue full-screen cover with a title and, on it, a card whose two buttons run the
 * callbacks the caller passes in. Nothing is switched off here, so the caller decides what shows,
 * using the two references it gets back.
 */
#include "content/screens/LoadingOverlay.h"

#include <utility>

#include "content/screens/Widgets.h"

namespace content {

LoadingOverlayParts LoadingOverlay(engine::GameObject& root, const std::string& prefix, std::function<void()> watch,
                                   std::function<void()> decline) {
    engine::GameObject& loading = Stretched(root, "Loading", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(loading, kScreenBlue);
    Write(Placed(loading, "Title", {{0.5f, 1.0f}, {1000.0f, 160.0f}, {0.0f, -360.0f}}), "Loading\u2026", 84, kWhite);

    engine::GameObject& offer = Placed(loading, "DoubleCoinsOffer", {{0.5f, 0.5f}, {920.0f, 760.0f}, {0.0f, -80.0f}});
    Round(offer, kCardCream);
    Write(Stretched(offer, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -180.0f}, {-50.0f, -50.0f}), "2x Coins?", 72,
          kScreenBlue);
    Write(Stretched(offer, "Words", {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -340.0f}, {-50.0f, -190.0f}),
          "Watch a video and this\nrun's coins count twice", 48, kScreenBlue);
    // Both buttons are placed by their centre above the card's bottom edge: this one covers 190 to
    // 350 and the next 15 to 165, a gap of 25.
    AddButton(offer, prefix + "Double2xButton", "\u25B6 Watch for 2x", kPlayLook,
              {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 270.0f}}, 56, std::move(watch));
    AddButton(offer, prefix + "NoThanksButton", "No thanks", kBackLook, {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 90.0f}},
              56, std::move(decline));
    return {loading, offer};
}

}  // namespace content
