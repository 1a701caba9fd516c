#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// The popup that sells unicorn charges for coins, one per press, and leads to the store.
// Buying charges also counts toward the mission for five purchases.
class DoubleTapPowerController : public BaseMenu {
public:
    static constexpr int kChargePrice = 300;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> doublePowerText;
    engine::Ref<engine::GameObject> notEnoghCoins;
    engine::Ref<engine::GameObject> coinBtn;

    // Buys one charge, or hides the buy button and shows the notice when coins are short.
    void DoubleTapBuyerCallBack();
    // Closes this popup and opens the store in its place.
    void StoreBtnCallback();
    void CloseNotEnoughCoinDisable();
    // Resumes time and returns to the screen below.
    void closeDoubleTapPopUp();

protected:
    void Start() override;

private:
    void ShowTotals(int coins, int charges);
    void Close();
};
