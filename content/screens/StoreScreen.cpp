/*
 * Builds the power-up store as a tree of widgets and connects it to one StoreManagers component on
 * the root. The connection runs both ways: buttons call the manager through a Ref, and the manager
 * receives references to the bars, labels and popups it has to update. A table describes the four
 * cards; PowerCard builds one and Wire stores its parts in the manager's fields for that power-up.
 * Build order matters for drawing, since later siblings cover earlier ones.
 */
#include "content/screens/StoreScreen.h"

#include <string>

#include "content/data/DataTables.h"
#include "content/screens/PowerUpIcons.h"
#include "content/screens/ShopWidgets.h"
#include "content/screens/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/screens/menus/StoreManagers.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;
using PowerUp = StoreManagers::PowerUp;

constexpr float kMargin = 40.0f;
// Four cards end above the bottom buttons, even with the banner under them.
constexpr float kCardHeight = 270.0f;
constexpr float kCardGap = 18.0f;
// Distance from the top of the screen to the first card. Cards follow every 288 units (270 plus
// the gap), so their tops lie at 400, 688, 976 and 1264, and the last one ends at 1534.
constexpr float kCardsTop = 400.0f;
constexpr float kIconSide = 190.0f;
constexpr float kBarWidth = 380.0f;
// The bar column takes 250 to 630 of a card and the buy button the last 350, its margin included,
// so a card needs at least 980 units of width to keep them apart.
constexpr float kBuyWidth = 320.0f;
constexpr float kBarHeight = 50.0f;

// Also paints the gaps of the level bar, which makes them look like cuts through to the card.
constexpr glm::vec4 kCard = Rgb(0xFFF8EC);
constexpr glm::vec4 kBarTrack = Rgb(0x23306B, 0.15f);
constexpr glm::vec4 kBarFill = Rgb(0x2EC4B6);
constexpr glm::vec4 kMuted = Rgb(0x5A6390);

// One row of the card table. `name` goes into object names such as "BuyDoubleCoinsButton", so it
// has no spaces; `title` is what the player reads; `buy` is the manager's method for the purchase.
struct Look {
    PowerUp powerUp;
    const char* name;
    const char* title;
    PowerIcon icon;
    glm::vec4 colour;
    void (StoreManagers::*buy)();
};

// The row order sets the order of the cards down the screen and nothing else, because Wire goes by
// the enum value.
constexpr Look kLooks[] = {
    {PowerUp::Magnet, "Magnet", "Magnet", PowerIcon::Magnet, Rgb(0xE02A2A), &StoreManagers::BuyMagnet},
    {PowerUp::Jetpack, "Jetpack", "Jetpack", PowerIcon::Jetpack, Rgb(0xFF6FB5), &StoreManagers::BuyFlyingJet},
    {PowerUp::DoubleCoins, "DoubleCoins", "Double Coins", PowerIcon::DoubleCoins, Rgb(0xF2A900), &StoreManagers::BuyDoubleCoins},
    {PowerUp::DoubleScore, "DoubleScore", "Double Score", PowerIcon::DoubleScore, Rgb(0x3A86FF), &StoreManagers::BuyDoubleScore},
};

struct CardParts {
    Ref<engine::Image> bar;
    Ref<engine::Text> price;
    Ref<engine::Text> seconds;
    Ref<engine::Button> buy;
    Ref<GameObject> earnMore;
};

// Opens the offer of free coins for a video.
void OfferFreeCoins(const Ref<StoreManagers>& store) {
    // The manager handles the click first, then the opening is rewound and played, as an earlier
    // close by the clip would have left the card shrunk.
    store->FreeVideoButtonClick();
    if (store->rewardedPopup) ReplayOpening(*store->rewardedPopup);
}

// The bar of six segments: a track, the fill, and thin gaps between the levels.
Ref<engine::Image> LevelBar(GameObject& card) {
    GameObject& track = Placed(card, "LevelTrack", {{0.0f, 0.5f}, {kBarWidth, kBarHeight}, {250.0f + kBarWidth * 0.5f, 0.0f}});
    Round(track, kBarTrack);
    GameObject& fill = Stretched(track, "LevelFill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(fill, kBarFill);
    auto fillImage = fill.GetComponent<engine::Image>();
    fillImage->SetFillAmount(0.0f);
    // Starts at 1 and stops before kLevels, so there is no gap at either end. With six levels,
    // five gaps are centred at 63.3, 126.7, 190, 253.3 and 316.7. They are made after the fill,
    // which puts them over it.
    for (int gap = 1; gap < StoreManagers::kLevels; ++gap) {
        const float x = kBarWidth * static_cast<float>(gap) / StoreManagers::kLevels;
        Fill(Placed(track, "Gap", {{0.0f, 0.5f}, {8.0f, kBarHeight}, {x, 0.0f}}), kCard);
    }
    return fillImage;
}

CardParts PowerCard(GameObject& screen, const Look& look, int index, const Ref<StoreManagers>& store) {
    const float top = kCardsTop + static_cast<float>(index) * (kCardHeight + kCardGap);
    // Both offsets are measured from the top edge, with y pointing up, hence the minus signs: card
    // 2 has its top at 976 and its bottom at 1246 below the screen's top.
    GameObject& card = Stretched(screen, std::string(look.name) + "Card", {0.0f, 1.0f}, {1.0f, 1.0f},
                                 {kMargin, -top - kCardHeight}, {-kMargin, -top});
    Round(card, kCard);

    GameObject& icon = Placed(card, "Picture", {{0.0f, 0.5f}, glm::vec2(kIconSide), {30.0f + kIconSide * 0.5f, 0.0f}});
    Round(icon, look.colour);
    icon.GetComponent<engine::Image>()->raycastTarget = false;
    DrawPowerIcon(icon, look.icon, 96.0f);

    Write(Placed(card, "Name", {{0.0f, 1.0f}, {kBarWidth, 70.0f}, {250.0f + kBarWidth * 0.5f, -55.0f}}), look.title, 48,
          kScreenBlue)
        .alignment = engine::TextAnchor::MiddleLeft;
    CardParts parts;
    parts.bar = LevelBar(card);
    engine::Text& seconds =
        Write(Placed(card, "NextSeconds", {{0.0f, 0.0f}, {kBarWidth, 60.0f}, {250.0f + kBarWidth * 0.5f, 50.0f}}), "", 40, kMuted);
    seconds.alignment = engine::TextAnchor::MiddleLeft;
    parts.seconds = seconds;

    // The callback keeps its own copies of the Ref and the method pointer, so it doesn't depend on
    // `look` after this function returns.
    GameObject& buy = AddButton(card, "Buy" + std::string(look.name) + "Button", "0", kBuyLook,
                                {{1.0f, 0.5f}, {kBuyWidth, 160.0f}, {-30.0f - kBuyWidth * 0.5f, 0.0f}}, 40,
                                [store, buy = look.buy] { ((*store).*buy)(); });
    // The face leaves 10 units of lip showing below it, so its middle is 5 above the button's; the
    // coin is raised by the same 5.
    CoinIcon(buy, {{0.0f, 0.5f}, glm::vec2(64.0f), {50.0f, 5.0f}});
    engine::Text& price = ButtonLabel(buy, 70.0f);
    AddBump(price.gameObject());
    parts.price = price;
    parts.buy = buy.GetComponent<engine::Button>();
    // Short of coins it covers the bar, beside the greyed price.
    GameObject& earn = AddButton(card, std::string(look.name) + "EarnCoinsButton", "\u25B6 Get coins", kVideoLook,
                                 {{0.0f, 0.5f}, {kBarWidth, 150.0f}, {250.0f + kBarWidth * 0.5f, -45.0f}}, 52,
                                 [store] { OfferFreeCoins(store); });
    // Covers 105 to 255 below the card's top when shown: over the bar at 110 to 160 and the
    // seconds at 190 to 250, but clear of the name, which ends at 90.
    earn.SetActive(false);
    parts.earnMore = earn;
    return parts;
}

// Files a card's parts under the manager's fields for its power-up. There is no default case, so a
// new enum value needs one here or its references stay unset.
void Wire(StoreManagers& store, PowerUp powerUp, const CardParts& parts) {
    switch (powerUp) {
        case PowerUp::Magnet:
            store.MagnetBar = parts.bar, store.magnetCoinText = parts.price, store.magnetSecondsText = parts.seconds;
            store.magnetBuyButton = parts.buy, store.magnetEarnMore = parts.earnMore;
            break;
        case PowerUp::Jetpack:
            store.fireBar = parts.bar, store.jetCoinText = parts.price, store.jetSecondsText = parts.seconds;
            store.jetBuyButton = parts.buy, store.jetEarnMore = parts.earnMore;
            break;
        case PowerUp::DoubleCoins:
            store.DoubleCoinsBar = parts.bar, store.doubleCoinText = parts.price;
            store.doubleCoinSecondsText = parts.seconds, store.doubleCoinBuyButton = parts.buy;
            store.doubleCoinEarnMore = parts.earnMore;
            break;
        case PowerUp::DoubleScore:
            store.DoubleScoreBar = parts.bar, store.doubleScoreCoinText = parts.price;
            store.doubleScoreSecondsText = parts.seconds, store.doubleScoreBuyButton = parts.buy;
            store.doubleScoreEarnMore = parts.earnMore;
            break;
    }
}

void SetPrices(StoreManagers& store) {
    const StorePrices& prices = Tables().store;
    store.firstpowerClick = prices.levelPrices[0];
    store.secondPowerClick = prices.levelPrices[1];
    store.thirdPowerClick = prices.levelPrices[2];
    store.FourthPowerClick = prices.levelPrices[3];
    store.fivethPowerClick = prices.levelPrices[4];
    store.sixthPowerClick = prices.levelPrices[5];
    // The table's order is fixed here: magnet, jetpack, double coins, double score. It must match
    // the data, whatever the order of the cards.
    store.magnetStep = prices.extraSecondsPerLevel[0];
    store.flyingStep = prices.extraSecondsPerLevel[1];
    store.doubleCoinsStep = prices.extraSecondsPerLevel[2];
    store.doubleScoreStep = prices.extraSecondsPerLevel[3];
}

// A short notice low on the screen, off the cards.
GameObject& Notice(GameObject& screen, const std::string& name, const std::string& words, const glm::vec4& colour) {
    // Spans 265 to 395 above the bottom edge, over the button row, which ends at 200.
    GameObject& notice = Placed(screen, name, {{0.5f, 0.0f}, {800.0f, 130.0f}, {0.0f, 330.0f}});
    Round(notice, colour);
    notice.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(notice, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}), words, 56, kWhite);
    notice.SetActive(false);
    return notice;
}

}  // namespace

engine::Template PowerUpStoreScreen() {
    return {std::string(ToString(ScreenState::STORE)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& store = root.AddComponent<StoreManagers>();
                store.state = ScreenState::STORE;
                SetPrices(store);
                const Ref<StoreManagers> menu = store;

                Fill(root, kScreenBlue);
                AddButton(root, "BackButton", "\u2190 Back", kBackLook, {{0.0f, 1.0f}, {280.0f, 140.0f}, {180.0f, -110.0f}},
                          52, [menu] { menu->CloseStoreCallBack(); });
                store.lifeTimecoins[0] = CoinPill(root, "StoreCoins", {{1.0f, 1.0f}, {420.0f, 120.0f}, {-250.0f, -110.0f}});
                Write(Stretched(root, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -380.0f}, {-kMargin, -210.0f}),
                      "Power-up Store", 84, kWhite);

                int index = 0;
                for (const Look& look : kLooks) Wire(store, look.powerUp, PowerCard(root, look, index++, menu));

                // The three buttons hang from the row's left, middle and right, so the spacing
                // follows the screen's width. In a row 1000 wide they take 0 to 290, 310 to 690
                // and 710 to 1000; below 960 they would overlap.
                GameObject& bottom = Stretched(root, "StoreButtons", {0.0f, 0.0f}, {1.0f, 0.0f}, {kMargin, 40.0f}, {-kMargin, 200.0f});
                AddButton(bottom, "StoreFreeCoinsButton", "\u25B6 +200", kVideoLook, {{0.0f, 0.5f}, {290.0f, 150.0f}, {145.0f, 0.0f}},
                          52, [menu] { OfferFreeCoins(menu); });
                AddButton(bottom, "StoreCharactersButton", "\u263A Characters", kMenuLook,
                          {{0.5f, 0.5f}, {380.0f, 150.0f}, {0.0f, 0.0f}}, 46, [menu] { menu->CharacterSelectCallBack(); });
                AddButton(bottom, "StoreHomeButton", "\u2302 Home", kBackLook, {{1.0f, 0.5f}, {290.0f, 150.0f}, {-145.0f, 0.0f}}, 52,
                          [menu] { menu->HomeCallBack(); });

                store.notEnoughCoin = Notice(root, "StoreNotEnoughCoins", "Not enough coins!", Rgb(0xFF6B6B));
                store.doneParticle = Notice(root, "StoreUpgraded", "\u2714 Upgraded!", Rgb(0x4CC35A));
                // Last, so it covers the whole screen.
                const auto video = AddVideoOffer(root, "Store", "Free Coins", "Watch a short video\nand get 200 coins!",
                                                 [menu] { menu->ShowVideoAds(); });
                // No `closed` callback was passed, so declining the video simply hides the popup.
                store.rewardedPopup = video.root;
                store.watchvideo = video.root.GetComponent<engine::Image>();
                store.storeTotalCoinsText = video.balance;
                // The balance has two labels, the pill at the top and the one in the popup, and
                // the popup's is also reachable as storeTotalCoinsText.
                store.lifeTimecoins[1] = video.balance;
                store.confirm = AddPurchaseConfirm(root, "Store");
            }};
}

}  // namespace content
