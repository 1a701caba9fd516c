/*
 * Sells levels of four power-ups for coins and shows the balance, prices and bars. A table of
 * member pointers ties each power-up to its stored values and widgets, so one path serves all
 * four. Buy may ask through PurchaseConfirm, then Upgrade checks, pays and raises the level in one
 * transaction, and UpdatePowerUps redraws the result. The free-coins reward takes another path: it
 * is stored at once, and a repeating CoinsAnimation lets the labels catch up.
 */
#include "game/screens/menus/StoreManagers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/NumberLabel.h"
#include "game/screens/menus/PriceTag.h"
#include "game/screens/menus/ShopSteps.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/VideoNotice.h"
#include "game/support/OptionalObjects.h"

using engine::Ref;

namespace {

constexpr float kNoticeSeconds = 0.5f;
constexpr float kParticleSeconds = 0.5f;
// At 10 coins a step, a reward of 200 takes 20 steps, about half a second in all.
constexpr float kCountUpFirst = 0.1f;
constexpr float kCountUpEvery = 0.02f;

}  // namespace

// One power-up's card and the stored values behind it.
struct StoreManagers::Row {
    // These are pointers to members, not values: the stored ones need a GameStats object to act
    // on, the widgets and the step need the screen.
    float (GameStats::*level)() const;
    void (GameStats::*setLevel)(float);
    int (GameStats::*price)() const;
    void (GameStats::*setPrice)(int);
    int (GameStats::*clicks)() const;
    void (GameStats::*setClicks)(int);
    Ref<engine::Image> StoreManagers::*bar;
    Ref<engine::Text> StoreManagers::*priceLabel;
    Ref<engine::Text> StoreManagers::*secondsLabel;
    Ref<engine::Button> StoreManagers::*buyButton;
    Ref<engine::GameObject> StoreManagers::*earnMore;
    float StoreManagers::*step;
    const char* extraSecondsKey;
};

const StoreManagers::Row& StoreManagers::RowOf(PowerUp powerUp) {
    using G = GameStats;
    using S = StoreManagers;
    // The rows must stand in the order of the PowerUp values, because the value is the index.
    // Inside a row the order follows the fields of Row; swapping two of the same type, such as the
    // getters of price and clicks, would still compile.
    static const Row rows[] = {
        {&G::Magnet_Value, &G::SetMagnet_Value, &G::VALIDBuyMagnetCoins, &G::SetVALIDBuyMagnetCoins,
         &G::MagnetPowerUpClickCount, &G::SetMagnetPowerUpClickCount, &S::MagnetBar, &S::magnetCoinText,
         &S::magnetSecondsText, &S::magnetBuyButton, &S::magnetEarnMore, &S::magnetStep, "MagnetTime"},
        {&G::JetFlying_Value, &G::SetJetFlying_Value, &G::VALIDBuyFlyingJetCoins, &G::SetVALIDBuyFlyingJetCoins,
         &G::JetPowerUpClickCount, &G::SetJetPowerUpClickCount, &S::fireBar, &S::jetCoinText, &S::jetSecondsText,
         &S::jetBuyButton, &S::jetEarnMore, &S::flyingStep, "Flying"},
        {&G::DoubleCoins_Value, &G::SetDoubleCoins_Value, &G::VALIDBuyDoubleCoinsDis, &G::SetVALIDBuyDoubleCoinsDis,
         &G::DoubleCoinPowerUpClickCount, &G::SetDoubleCoinPowerUpClickCount, &S::DoubleCoinsBar, &S::doubleCoinText,
         &S::doubleCoinSecondsText, &S::doubleCoinBuyButton, &S::doubleCoinEarnMore, &S::doubleCoinsStep, "DoubleCoins"},
        {&G::DoubleScore_Value, &G::SetDoubleScore_Value, &G::VALIDBuyDoubleScoreDis, &G::SetVALIDBuyDoubleScoreDis,
         &G::DoubleScorePowerUpClickCount, &G::SetDoubleScorePowerUpClickCount, &S::DoubleScoreBar,
         &S::doubleScoreCoinText, &S::doubleScoreSecondsText, &S::doubleScoreBuyButton, &S::doubleScoreEarnMore, &S::doubleScoreStep,
         "DoubleScore"},
    };
    return rows[static_cast<std::size_t>(powerUp)];
}

int StoreManagers::LevelOf(const GameStats& stats, PowerUp powerUp) {
    const float fill = (stats.*RowOf(powerUp).level)();
    // Written as a negated comparison so that NaN also gives level 0.
    if (!(fill > 0.0f)) return 0;
    // Rounded because the fill grows by repeated float additions: one worth 2.9999 steps is level
    // 3, where cutting off the fraction would give 2.
    return std::min(static_cast<int>(std::lround(fill / kLevelStep)), kLevels);
}

int StoreManagers::NextPriceOf(const GameStats& stats, PowerUp powerUp) { return (stats.*RowOf(powerUp).price)(); }

float StoreManagers::ExtraSecondsOf(PowerUp powerUp) {
    return engine::PlayerPrefs::GetFloat(RowOf(powerUp).extraSecondsKey);
}

std::string StoreManagers::ExtraSecondsKey(PowerUp powerUp) { return RowOf(powerUp).extraSecondsKey; }

void StoreManagers::Start() { UpdatePowerUps(); }

int StoreManagers::PurchasesOf(const GameStats& stats, PowerUp powerUp) { return (stats.*RowOf(powerUp).clicks)(); }

// A stored count beyond the last level keeps the last price; a damaged negative one
// counts as none bought.
int StoreManagers::PriceAfter(int purchases, const std::array<int, kLevels>& prices) {
    // The count of purchases is the index of the next price: none bought gives the first price,
    // two bought give the third.
    return prices.at(static_cast<std::size_t>(std::clamp(purchases, 0, kLevels - 1)));
}

// Listed in the order the levels are bought; PriceAfter relies on it.
std::array<int, StoreManagers::kLevels> StoreManagers::LevelPrices() const {
    return {firstpowerClick, secondPowerClick, thirdPowerClick, FourthPowerClick, fivethPowerClick, sixthPowerClick};
}

// More than a redraw: ShowRow also writes each power-up's price back to the stats, so Upgrade
// calls this before it compares coins with the price.
void StoreManagers::UpdatePowerUps() {
    GameStats& stats = Stats();
    ShowBalance(stats.CoinsCount());
    ShowRows(stats);
}

void StoreManagers::ShowRows(GameStats& stats) {
    for (PowerUp powerUp : {PowerUp::Magnet, PowerUp::Jetpack, PowerUp::DoubleCoins, PowerUp::DoubleScore}) {
        ShowRow(powerUp, stats);
    }
}

void StoreManagers::ShowRow(PowerUp powerUp, GameStats& stats) {
    const Row& row = RowOf(powerUp);
    (stats.*row.setPrice)(PriceAfter((stats.*row.clicks)(), LevelPrices()));
    // Read back after being derived from the click count, so the card shows the same stored price
    // that Buy and Upgrade use.
    const int price = (stats.*row.price)();
    const float fill = (stats.*row.level)();
    const bool full = fill >= 1.0f;
    if (const Ref<engine::Image>& bar = this->*row.bar) bar->SetFillAmount(fill);
    if (const Ref<engine::Text>& seconds = this->*row.secondsLabel) {
        // The total bonus after the next purchase, not the gain from it: with a step of 2 seconds,
        // level 3 shows 2 * 4 = 8.
        const float next = this->*row.step * static_cast<float>(LevelOf(stats, powerUp) + 1);
        seconds->text = full ? std::string("\u2714 Full") : std::string("Next level +").append(std::to_string(std::lround(next))).append(" s");
    }
    // The last value asks for the narrow form, with the missing coins over two lines.
    const PriceTag tag{this->*row.buyButton, this->*row.priceLabel, this->*row.earnMore, true};
    if (!full) {
        tag.Show(price, stats.CoinsCount(), std::to_string(price));
        return;
    }
    // A full bar needs no coins: nothing is missing and nothing more can be bought.
    ShowNumber(tag.label, price);
    if (tag.button) tag.button->interactable = false;
    SetActiveIfSet(tag.earnMore, false);
}

void StoreManagers::ShowBalance(int coins) {
    for (const Ref<engine::Text>& label : lifeTimecoins) ShowNumber(label, coins);
}

void StoreManagers::BuyMagnet() { Buy(PowerUp::Magnet); }
void StoreManagers::BuyFlyingJet() { Buy(PowerUp::Jetpack); }
void StoreManagers::BuyDoubleCoins() { Buy(PowerUp::DoubleCoins); }
void StoreManagers::BuyDoubleScore() { Buy(PowerUp::DoubleScore); }

// Decides whether to ask first; the checks that count are made again in Upgrade, since the answer
// may come later.
void StoreManagers::Buy(PowerUp powerUp) {
    const GameStats& stats = Stats();
    // A full bar has nothing left to ask about.
    const bool full = (stats.*RowOf(powerUp).level)() >= 1.0f;
    // The callback can outlive this call while the popup waits, so the reference is tested before
    // use.
    const Ref<StoreManagers> self(*this);
    // No confirm for a full bar means no question: Upgrade runs at once and returns without taking
    // coins.
    PurchaseConfirm::Buy(full ? nullptr : confirm, NextPriceOf(stats, powerUp), stats.CoinsCount(), [self, powerUp] {
        if (self) self->Upgrade(powerUp);
    });
}

void StoreManagers::Upgrade(PowerUp powerUp) {
    const Row& row = RowOf(powerUp);
    GameStats& stats = Stats();
    // Coins, level, click count, prices and seconds reach the file together, so a kill
    // part-way never pays without giving nor gives without paying.
    engine::PlayerPrefs::Transaction purchase;
    // Brings the stored price in line with the click count before it is compared and paid.
    UpdatePowerUps();
    const float fill = (stats.*row.level)();
    if (stats.CoinsCount() < (stats.*row.price)()) {
        // A full bar needs no coins, so it tells of none missing.
        if (fill < 1.0f) {
            SetActiveIfSet(notEnoughCoin, true);
            Invoke(&StoreManagers::ShowPopUp, kNoticeSeconds);
        }
        return;
    }
    // Reached with enough coins but a full bar: nothing is charged. The negated form also turns
    // away a NaN fill.
    if (!(fill < 1.0f)) return;
    // Paid before the count goes up and the prices are refreshed. With two bought, the third price
    // is taken, the count becomes 3, and the UpdatePowerUps below sets the fourth.
    stats.AddCoins(-(stats.*row.price)());
    (stats.*row.setLevel)(fill + kLevelStep);
    (stats.*row.setClicks)((stats.*row.clicks)() + 1);
    // Grows by one step per purchase, as the bar grows by one kLevelStep, which keeps the seconds
    // promised on the card in line with those stored.
    engine::PlayerPrefs::SetFloat(row.extraSecondsKey, engine::PlayerPrefs::GetFloat(row.extraSecondsKey) + this->*row.step);
    UpdatePowerUps();
    DoneParticleEffect();
}

// Hides the notice, despite its name; Upgrade schedules it half a second after showing
// notEnoughCoin.
void StoreManagers::ShowPopUp() { SetActiveIfSet(notEnoughCoin, false); }

void StoreManagers::DoneParticleEffect() {
    SetActiveIfSet(doneParticle, true);
    Invoke(&StoreManagers::doneParticleOff, kParticleSeconds);
}

void StoreManagers::doneParticleOff() { SetActiveIfSet(doneParticle, false); }

void StoreManagers::StoreShowCallBack() {
    SetActiveIfSet(storeImage, true);
    ShowBalance(Stats().CoinsCount());
}

void StoreManagers::CrossStoreShowCallBack() {
    ShowBalance(Stats().CoinsCount());
    SetActiveIfSet(storeImage, false);
}

// Opens the reward popup with the current balance; the video itself is requested by ShowVideoAds.
void StoreManagers::FreeVideoButtonClick() {
    GameManager::CURRMODE = GameManager::storeFreeCoins;
    SetActiveIfSet(rewardedPopup, true);
    ShowNumber(storeTotalCoinsText, Stats().CoinsCount());
}

void StoreManagers::ShowVideoAds() { AskForVideo(GameManager::storeFreeCoins); }

void StoreManagers::RewardAfterVideo() {
    GameManager::CURRMODE = -1;
    // Stored whole before the count-up, which only shows it: leaving the store meanwhile
    // loses nothing.
    Stats().AddCoins(kRewardCoins);
    // Hands the same amount to the count-up, so the labels can climb to a balance that is already
    // stored: from 500 towards 700, for example.
    countUp.Add(kRewardCoins);
    // The new coins may make an upgrade affordable, so the cards are redrawn now. UpdatePowerUps
    // would also write the full balance into the labels and spoil the count-up.
    ShowRows(Stats());
    if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayCoinsReward();
    if (watchvideo) {
        if (const Ref<engine::Animation> close = watchvideo->GetComponentInChildren<engine::Animation>(true)) {
            close->Play("PopupClose");
        }
    }
    // A second reward while one is counting up joins that count.
    if (!IsInvoking(&StoreManagers::CoinsAnimation)) {
        InvokeRepeating(&StoreManagers::CoinsAnimation, kCountUpFirst, kCountUpEvery);
    }
}

void StoreManagers::RewardedVideoComplete() { RewardAfterVideo(); }

// One step of the count-up. The value is shown before the check for the end, so the last step
// reaches the labels too; then the video popup is switched off and the repetition cancelled.
void StoreManagers::CoinsAnimation() {
    const bool counting = countUp.Step();
    // Given the stored balance afresh on each step, since a purchase can change it while the count
    // runs.
    const int shown = countUp.Shown(Stats().CoinsCount());
    ShowNumber(storeTotalCoinsText, shown);
    ShowBalance(shown);
    if (counting) return;
    if (watchvideo) watchvideo->gameObject().SetActive(false);
    CancelInvoke(&StoreManagers::CoinsAnimation);
}

void StoreManagers::CloseStoreCallBack() {
    MenuManager::Instance()->PopMenu();
    // Redrawn on closing, which puts the stored balance in the labels even if a count-up was still
    // under way.
    UpdatePowerUps();
}

void StoreManagers::HomeCallBack() { ReloadGameScene(); }

void StoreManagers::CharacterSelectCallBack() { MenuManager::Instance()->PushMenu(ScreenState::CharacterSelection); }

void StoreManagers::PopupSound() { PlayPopupSound(); }
