/*
 * Runs the character carousel: a clamped index picks the character on show, and the model, words,
 * badges and buttons are drawn for it from the stored progress. "Play" selects an owned character
 * at once; for any other it hands a purchase callback to the confirm prompt, and a purchase that
 * fails opens the popup offering coins for a video. A video's reward goes into the stored balance
 * first, and a repeating timer then walks the coin labels up to it.
 */
#include "game/screens/menus/Character_Selection.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/CharacterOwnership.h"
#include "game/progress/GameStats.h"
#include "game/runner/ModelClips.h"
#include "game/screens/menus/NumberLabel.h"
#include "game/screens/menus/PriceTag.h"
#include "game/screens/menus/ShopSteps.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/VideoNotice.h"
#include "game/support/OptionalObjects.h"

using engine::Ref;

namespace {

constexpr int kLast = kCharacterCount - 1;
constexpr float kCountUpFirst = 0.1f;
constexpr float kCountUpEvery = 0.02f;
constexpr float kNoticeCloseSeconds = 1.0f;
constexpr float kCheerSeconds = 1.2f;  // two hops

// Only starts the closing clip; the popup stays active until it is switched off separately, by a
// one-second timer for watchvideoNotEnoughCoins and at the end of the count-up for watchvideo.
void PlayPopupClose(const Ref<engine::GameObject>& popup) {
    if (!popup) return;
    if (const Ref<engine::Animation> close = popup->GetComponentInChildren<engine::Animation>(true)) close->Play("PopupClose");
}

}  // namespace

// Stops at the ends instead of wrapping: "Next" on character 3 asks for 4 and stays on 3.
void Character_Selection::SetCount(int value) { count_ = std::clamp(value, 0, kLast); }

int Character_Selection::PriceOf(int character) const {
    switch (character) {
        case 1: return character1Cost;
        case 2: return character2Cost;
        case 3: return character3Cost;
        default: return 0;
    }
}

void Character_Selection::OnEnable() {
    SetActiveIfSet(stage, true);
    count_ = 0;
    Show(0);
    ShowActionButtons(0);
}

void Character_Selection::OnDisable() { SetActiveIfSet(stage, false); }

void Character_Selection::OnDestroy() {
    if (stage) engine::Destroy(*stage);
}

// Starts at 1 because character 0 has neither a price nor an owned badge.
void Character_Selection::Start() {
    ShowNumber(coinText, Stats().CoinsCount());
    for (int character = 1; character <= kLast; ++character) ShowMarkers(character);
}

void Character_Selection::Show(int character) {
    // Switches the other models off as it switches this one on, so it also restores the view after
    // OfferCoins has hidden them all.
    for (int k = 0; k < kCharacterCount; ++k) SetActiveIfSet(playerSelect.at(static_cast<std::size_t>(k)), k == character);
    SetActiveIfSet(power2xImage, character == 1);
    SetActiveIfSet(doubleJumpImage, character == 2);
    SetActiveIfSet(doubleScore, character == 3);
    ShowWords(character);
}

void Character_Selection::ShowWords(int character) {
    const auto index = static_cast<std::size_t>(character);
    if (nameText) nameText->text = names.at(index);
    if (perkText) perkText->text = perks.at(index);
    if (selectText) selectText->text = Stats().PlayerSelect() == character ? "\u2714 Running" : "Select";
}

// The fields are numbered one above the character index: character 1 uses selected2 and
// priceButton2. The arrays are read unchecked, so the index must be 0 to 3.
void Character_Selection::ShowMarkers(int character) {
    const Ref<engine::GameObject> owned[] = {nullptr, selected2, selected3, selected4};
    const Ref<engine::GameObject> price[] = {nullptr, priceButton2, priceButton3, priceButton4};
    const bool isOwned = IsCharacterOwned(character);
    SetActiveIfSet(price[character], !isOwned);
    SetActiveIfSet(owned[character], isOwned);
}

// A character not owned shows its price to buy, never a select button.
void Character_Selection::ShowActionButtons(int character) {
    const bool owned = IsCharacterOwned(character);
    SetActiveIfSet(selectBtn, owned);
    SetActiveIfSet(coinBtn, !owned);
    if (owned) {
        // The price tag is not run for an owned character, so an offer left from the previous one
        // has to be hidden here.
        SetActiveIfSet(earnMore, false);
        return;
    }
    const int price = PriceOf(character);
    PriceTag{buyButton, charcCoinText, earnMore}.Show(price, Stats().CoinsCount(), "Buy " + std::to_string(price));
}

// Draws from count_, not from value, which may be out of range: 9 shows character 3.
void Character_Selection::ShowCharacter(int value) {
    SetCount(value);
    Show(count_);
    ShowActionButtons(count_);
    if (count_ > 0) ShowMarkers(count_);
}

void Character_Selection::OnDesireCharacterButtonPressed(int value) { ShowCharacter(value); }

void Character_Selection::OnButtonPress(const std::string& btn) {
    if (btn == "Next" || btn == "Previous") {
        const bool next = btn == "Next";
        SetCount(count_ + (next ? 1 : -1));
        Show(count_);
        ShowActionButtons(count_);
        SetActiveIfSet(left, count_ > 0);
        SetActiveIfSet(right, count_ < kLast);
        return;
    }
    if (btn != "Play") return;
    const int k = count_;
    if (IsCharacterOwned(k)) {
        // Stored before ShowWords, which reads the selection back to decide between "Running" and
        // "Select".
        Stats().SetPlayerSelect(k);
        ShowWords(k);
        Cheer(k);
        return;
    }
    // The prompt may be answered later, so the callback checks that this screen still exists and
    // keeps its own k: the purchase is for the character asked about, even if count_ has moved.
    const Ref<Character_Selection> self(*this);
    PurchaseConfirm::Buy(confirm, PriceOf(k), Stats().CoinsCount(), [self, k] {
        if (self) self->BuyShown(k);
    });
}

void Character_Selection::BuyShown(int character) {
    GameStats& stats = Stats();
    if (!BuyCharacter(stats, character, PriceOf(character))) {
        OfferCoins();
        return;
    }
    ShowMarkers(character);
    // Bought, so its button now selects instead of showing a price.
    ShowActionButtons(character);
    ShowNumber(coinText, stats.CoinsCount());
    ShowWords(character);
    Cheer(character);
}

void Character_Selection::Cheer(int character) {
    // Drops the previous cheer's timer; otherwise a second cheer 0.8 seconds after the first would
    // be cut off 0.4 seconds in.
    CancelInvoke(&Character_Selection::BackToIdle);
    PlayClip(playerSelect.at(static_cast<std::size_t>(character)), "Cheer");
    Invoke(&Character_Selection::BackToIdle, kCheerSeconds);
}

void Character_Selection::BackToIdle() {
    // Checks all the models, since the carousel may have moved on during the cheer; one not
    // cheering is left alone.
    for (const Ref<engine::GameObject>& model : playerSelect) {
        if (IsPlayingClip(model, "Cheer")) PlayClip(model, "Idle");
    }
}

void Character_Selection::OfferCoins() {
    SetActiveIfSet(notEnoughCoin, true);
    ShowNumber(characterTotalCoinsText, Stats().CoinsCount());
    for (const Ref<engine::GameObject>& model : playerSelect) SetActiveIfSet(model, false);
}

// Undoes OfferCoins and HidePlayer: neither changes count_, so the same model comes back.
void Character_Selection::HomeBtn() { SetActiveIfSet(playerSelect.at(static_cast<std::size_t>(count_)), true); }

void Character_Selection::HidePlayer() { SetActiveIfSet(playerSelect.at(static_cast<std::size_t>(count_)), false); }

void Character_Selection::Store() { MenuManager::Instance()->PushMenu(ScreenState::STORE); }

void Character_Selection::RewardedBtnClickOnNotEnoughCoins() {
    AskForVideo(GameManager::characterSelectionNotEnoughCoinsCoins);
}

// BankReward must come before StartCountUp, because a count with nothing to count stops at its
// first tick.
void Character_Selection::onRewardedVideoCompleted() {
    BankReward();
    PlayPopupClose(watchvideoNotEnoughCoins);
    Invoke(&Character_Selection::watchvideoNotEnoughCoinsDisbale, kNoticeCloseSeconds);
    HomeBtn();
    StartCountUp();
}

void Character_Selection::RewardedBtnClick() { GameManager::CURRMODE = GameManager::characterSelectionFreeCoins; }

void Character_Selection::RewardAfterVideo() {
    BankReward();
    PlayPopupClose(watchvideo);
    HomeBtn();
    StartCountUp();
}

// Stored whole before the count-up, which only shows it: leaving the screen meanwhile loses
// nothing.
void Character_Selection::BankReward() {
    GameManager::CURRMODE = -1;
    GameStats& stats = Stats();
    stats.AddCoins(kRewardCoins);
    // Matches the coins just stored, so the label does not jump: 500 plus a reward of 200 stores
    // 700, with 200 uncounted, and still shows 500.
    countUp.Add(kRewardCoins);
    ShowNumber(coinText, countUp.Shown(stats.CoinsCount()));
    ShowActionButtons(count_);
    if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayCoinsReward();
}

// A second reward while one is counting up joins that count.
void Character_Selection::StartCountUp() {
    if (!IsInvoking(&Character_Selection::CoinsAnimation)) {
        InvokeRepeating(&Character_Selection::CoinsAnimation, kCountUpFirst, kCountUpEvery);
    }
}

void Character_Selection::watchvideoNotEnoughCoinsDisbale() { SetActiveIfSet(watchvideoNotEnoughCoins, false); }

// Reads the stored balance afresh at each tick, so a purchase during the count shows at once. Step
// returns false one tick after the last coins are counted: with 10 left and a step of 5, two ticks
// count and the third stops the timer.
void Character_Selection::CoinsAnimation() {
    const bool counting = countUp.Step();
    const int shown = countUp.Shown(Stats().CoinsCount());
    ShowNumber(characterTotalCoinsText, shown);
    ShowNumber(coinText, shown);
    if (counting) return;
    SetActiveIfSet(watchvideo, false);
    CancelInvoke(&Character_Selection::CoinsAnimation);
}
