/*
 * Holds a costly purchase as a stored callback until the player answers, and runs cheaper ones
 * straight away.
 */
#include "game/screens/menus/PurchaseConfirm.h"

#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "game/support/OptionalObjects.h"

void PurchaseConfirm::Buy(const engine::Ref<PurchaseConfirm>& confirm, int price, int balance,
                          std::function<void()> purchase) {
    // A price of exactly 2000 is not asked about; 2001 is.
    if (!confirm || price <= kAskAbove || balance < price) {
        purchase();
        return;
    }
    confirm->Ask(price, std::move(purchase));
}

void PurchaseConfirm::Ask(int price, std::function<void()> purchase) {
    pending_ = std::move(purchase);
    if (question) question->text = "Spend " + std::to_string(price) + " coins?";
    SetActiveIfSet(popup, true);
    if (stopsTime) engine::Time::SetTimeScale(0.0f);
}

void PurchaseConfirm::Yes() {
    // Taken out before Close, which clears pending_. The purchase then runs with the popup gone,
    // and a second Yes finds nothing to run.
    std::function<void()> purchase = std::move(pending_);
    Close();
    if (purchase) purchase();
}

void PurchaseConfirm::No() { Close(); }

void PurchaseConfirm::Close() {
    pending_ = nullptr;
    SetActiveIfSet(popup, false);
    if (stopsTime) engine::Time::SetTimeScale(1.0f);
}
