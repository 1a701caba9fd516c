/*
 * Builds the visible parts of house ads, a full-screen card or a banner strip, out of plain
 * interface widgets. BuildHouseAdCard picks a promotion by the ad's serial, lays out the card and
 * puts a HouseAdCard on it, handing over references to the parts that change. From then on that
 * component polls the SDK every frame and adjusts the picture, close button, status line and bar.
 * Closing goes from the button or the back key to the SDK, not straight to the card. The banner
 * has no such component and stays as built.
 */
#include "content/ads/HouseAdCards.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/screens/Widgets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kCardSize{940.0f, 1400.0f};
constexpr glm::vec2 kArtSize{820.0f, 560.0f};
constexpr float kArtPadding = 40.0f;  // keeps the glyphs off the stage's rounded edge
constexpr glm::vec4 kAdBackdrop = Rgb(0x10163A, 0.94f);
constexpr glm::vec4 kInk = Rgb(0x3A3F5C);
constexpr glm::vec4 kTagColour = Rgb(0xFF9F1C);
constexpr glm::vec4 kBarTray = Rgb(0x23306B, 0.25f);
constexpr glm::vec4 kBarFill = Rgb(0x4CC35A);
// Full swings per second; Update multiplies this by two pi to get the speed of the sine.
constexpr float kBouncePerSecond = 2.4f;

// One promotion of the game itself: a picture made of a few bright discs with glyphs.
struct Glyph {
    const char* text;
    glm::vec4 colour;
};
struct Promotion {
    const char* title;
    const char* words;
    glm::vec4 stage;
    std::vector<Glyph> glyphs;
};

// Built on the first call and kept until the program ends, so references into the list stay valid.
const std::array<Promotion, 4>& Promotions() {
    static const std::array<Promotion, 4> promotions{{
        {"Ride the Unicorn!", "Double tap during a run and the\nunicorn shrugs off every hit.", Rgb(0xFFD6EE),
         {{"\u265E", Rgb(0xFF7AC8)}}},
        {"New runners await", "Three new runners, each with a perk:\ncoins x2, higher jump or score x3.",
         Rgb(0xD3F4EF), {{"\u263A", Rgb(0x2EC4B6)}, {"\u263A", Rgb(0xFF9F1C)}, {"\u263A", Rgb(0x6A7BE0)}, {"\u263A", Rgb(0xFF6B6B)}}},
        {"Today's word", "Pick up every letter of the daily\nword on the track for a prize.", Rgb(0xFFF0C2),
         {{"L", Rgb(0x6A7BE0)}, {"A", Rgb(0xFF6B6B)}, {"N", Rgb(0x4CC35A)}, {"E", Rgb(0xFF9F1C)}}},
        {"Longer power-ups!", "Spend your coins in the store on\nlonger magnets, jetpacks and 2x.", Rgb(0xDDE3FF),
         {{"U", Rgb(0xE23B3B)}, {"\u2605", Rgb(0xFFC83D)}, {"2x", Rgb(0xFF9F1C)}}},
    }};
    return promotions;
}

void AddPicture(GameObject& art, const Promotion& promotion) {
    const float count = static_cast<float>(promotion.glyphs.size());
    const float side = count == 1.0f ? 400.0f : 160.0f;
    // The stage's 820 units less 40 at each side leave 740 to share. Four glyphs get 185 each,
    // more than their 160-unit discs, so neighbours do not touch; a single glyph has the width to
    // itself and gets a 400-unit disc.
    const float step = (kArtSize.x - 2.0f * kArtPadding) / count;
    for (std::size_t i = 0; i < promotion.glyphs.size(); ++i) {
        const Glyph& glyph = promotion.glyphs[i];
        // The added half step centres a disc in its share: four glyphs sit at -277.5, -92.5, 92.5
        // and 277.5 from the middle.
        const float x = -kArtSize.x * 0.5f + kArtPadding + step * (static_cast<float>(i) + 0.5f);
        GameObject& disc = Placed(art, "Glyph" + std::to_string(i), {{0.5f, 0.5f}, glm::vec2(side), {x, 0.0f}});
        Round(disc, glyph.colour);
        disc.GetComponent<engine::Image>()->raycastTarget = false;
        Write(Stretched(disc, "Letter", {0.0f, 0.0f}, {1.0f, 1.0f}), glyph.text, static_cast<int>(side * 0.55f), kWhite);
    }
}

}  // namespace

void HouseAdCard::Update() {
    // Without an SDK there is no ad to follow, so the card stays as it was built.
    if (!sdk) return;
    const float now = engine::Time::unscaledTime();
    if (picture) {
        // The house clip: the picture bounces in real time, since game time stands still.
        const float bounce = 1.0f + 0.06f * std::sin(now * kBouncePerSecond * 6.2831853f);
        // The scale swings between 0.94 and 1.06, equally in width and height, so the discs stay
        // round.
        picture->transform().SetLocalScale(glm::vec3(bounce, bounce, 1.0f));
    }
    // SetActive is called only when the answer changes. This comes before the key check below, so
    // the back key works in the same frame the button appears.
    if (closeButton && closeButton->activeSelf() != sdk->CanClose()) closeButton->SetActive(sdk->CanClose());
    // The back key closes the card as its button does; the game's own input is held back meanwhile.
    if (closeButton && closeButton->activeSelf() && engine::Input::system().GetKeyDown(engine::Key::Escape)) {
        // Press takes the same path as a tap, and the test for an active button keeps the key from
        // closing an ad early.
        closeButton->GetComponent<engine::Button>()->Press();
    }
    // Looked up after the key is handled, since that press may have ended the ad and left nothing
    // to describe.
    const std::optional<engine::HouseAd>& ad = sdk->fullScreen();
    if (!ad || !status) return;
    if (ad->kind == engine::HouseAd::Kind::RewardedVideo) {
        const double left = sdk->VideoSecondsLeft();
        // Rounding up means 4.2 seconds left reads as 5, and the countdown shows at least 1 until
        // the reward line takes over.
        status->text = left > 0.0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                  : "\u2714 Reward earned!";
        // The bar shows the part already played: with 5 of 20 seconds left it is filled to 0.75.
        if (progress) progress->SetFillAmount(static_cast<float>(1.0 - left / sdk->settings().videoSeconds));
    } else {
        status->text = sdk->CanClose() ? "Tap \u2715 to carry on" : "You can close this in a moment";
    }
}

GameObject& BuildHouseAdCard(GameObject& parent, engine::HouseAdMediation& sdk, const engine::HouseAd& ad) {
    // The remainder walks through the promotions in turn: with four of them, serial 5 shows entry
    // 1 and serial 8 starts again at entry 0.
    const Promotion& promotion = Promotions().at(static_cast<std::size_t>(ad.serial) % Promotions().size());
    const bool video = ad.kind == engine::HouseAd::Kind::RewardedVideo;

    GameObject& screen = Stretched(parent, "AdFullScreen", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(screen, kAdBackdrop);  // takes every press that misses the card's button
    GameObject& card = Placed(screen, "AdCard", {{0.5f, 0.5f}, kCardSize});
    Round(card, kCardCream);

    GameObject& tag = Placed(card, "AdTag", {{0.0f, 1.0f}, {260.0f, 80.0f}, {170.0f, -70.0f}});
    Round(tag, kTagColour);
    tag.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(tag, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}), video ? "\u25B6 VIDEO" : "AD", 40, kWhite);

    Write(Placed(card, "Title", {{0.5f, 1.0f}, {860.0f, 130.0f}, {0.0f, -200.0f}}), promotion.title, 76, kScreenBlue);
    // Positions refer to an object's centre, so half the art's height is taken off too: its top
    // edge lies 300 units below the card's top, its centre 580.
    GameObject& art = Placed(card, "AdArt", {{0.5f, 1.0f}, kArtSize, {0.0f, -300.0f - kArtSize.y * 0.5f}});
    Round(art, promotion.stage);
    art.GetComponent<engine::Image>()->raycastTarget = false;
    // A separate object inside the stage, so the bounce scales the glyphs alone while the stage
    // behind them keeps still.
    GameObject& picture = Placed(art, "Picture", {{0.5f, 0.5f}, kArtSize});
    AddPicture(picture, promotion);
    Write(Placed(card, "Words", {{0.5f, 0.0f}, {860.0f, 180.0f}, {0.0f, 360.0f}}), promotion.words, 44, kInk);

    // Sits on the card rather than on the close button, because it has to keep running while that
    // button is inactive in order to switch it on.
    auto& keeper = card.AddComponent<HouseAdCard>();
    keeper.sdk = &sdk;
    keeper.picture = picture;
    keeper.status = Write(Placed(card, "Status", {{0.5f, 0.0f}, {860.0f, 90.0f}, {0.0f, 200.0f}}), "", 48, kScreenBlue);
    // Other kinds of ad leave progress null, which Update tests before it touches the bar.
    if (video) {
        GameObject& tray = Placed(card, "Progress", {{0.5f, 0.0f}, {760.0f, 44.0f}, {0.0f, 110.0f}});
        Round(tray, kBarTray);
        tray.GetComponent<engine::Image>()->raycastTarget = false;
        GameObject& bar = Stretched(tray, "Bar", {0.0f, 0.0f}, {1.0f, 1.0f});
        Round(bar, kBarFill);
        auto image = bar.GetComponent<engine::Image>();
        image->raycastTarget = false;
        image->SetFillAmount(0.0f);
        keeper.progress = image;
    }
    // The button's callback keeps this pointer, so the SDK must outlive the card.
    engine::HouseAdMediation* closer = &sdk;
    GameObject& close = AddButton(card, "AdCloseButton", "\u2715", kCloseLook, {{1.0f, 1.0f}, {130.0f, 130.0f}, {-85.0f, -85.0f}},
                                  64, [closer] { closer->CloseFullScreen(); });
    // Starts in the state the SDK reports now, so the button does not flash up for a frame before
    // the first Update.
    close.SetActive(sdk.CanClose());
    keeper.closeButton = close;
    return screen;
}

GameObject& BuildHouseAdBanner(GameObject& parent, engine::AdBannerPosition position, float share) {
    const bool top = position == engine::AdBannerPosition::Top;
    // Anchors run from 0 at the bottom to 1 at the top: a share of 0.075 spans 0.925 to 1 for a
    // top banner and 0 to 0.075 for a bottom one.
    GameObject& strip = Stretched(parent, "AdBanner", {0.0f, top ? 1.0f - share : 0.0f}, {1.0f, top ? 1.0f : share});
    Fill(strip, kScreenBlue);
    GameObject& tag = Placed(strip, "AdTag", {{0.0f, 0.5f}, {110.0f, 64.0f}, {80.0f, 0.0f}});
    Round(tag, kTagColour);
    tag.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(tag, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}), "AD", 36, kWhite);
    Write(Stretched(strip, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}, {160.0f, 0.0f}, {-30.0f, 0.0f}),
          "\u265E Double tap to ride the unicorn!", 44, kWhite);
    return strip;
}

}  // namespace content
