#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Asks once before a purchase of more than kAskAbove coins: Yes makes the purchase, No or
// the back key drops it. Nothing is paid or stored while it asks, so the purchase stays one
// store transaction.
class PurchaseConfirm : public engine::Behaviour {
public:
    static constexpr int kAskAbove = 2000;

    engine::Ref<engine::GameObject> popup;  // hidden until it asks
    engine::Ref<engine::Text> question;
    // While it asks the game's time stands still (the game over's countdown waits for the answer).
    bool stopsTime = false;

    // Asks first when the balance pays a price above kAskAbove and a confirm is given; else
    // goes straight to `purchase`, which then refuses what the balance cannot pay.
    static void Buy(const engine::Ref<PurchaseConfirm>& confirm, int price, int balance, std::function<void()> purchase);

    void Yes();
    void No();

private:
    void Ask(int price, std::function<void()> purchase);
    void Close();

    std::function<void()> pending_;
};
