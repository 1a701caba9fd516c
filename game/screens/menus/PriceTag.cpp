/*
 * Sets a buy button, its label and the earn-more offer from one comparison of balance and price.
 */
#include "game/screens/menus/PriceTag.h"

#include "game/screens/menus/NumberLabel.h"
#include "game/support/OptionalObjects.h"

std::string MissingWords(int missing, bool narrow) {
    return "Need " + std::to_string(missing) + (narrow ? "\nmore" : " more");
}

// Price 500 with balance 120 greys the button and reads "Need 380 more"; a balance equal to the
// price already pays.
void PriceTag::Show(int price, int balance, const std::string& affordableWords) const {
    const bool affordable = balance >= price;
    if (button) {
        button->interactable = affordable;
        engine::GameObject& object = button->gameObject();
        engine::Ref<PriceShown> shown = object.GetComponent<PriceShown>();
        // Added on the first call and reused afterwards.
        PriceShown& state = shown ? *shown : object.AddComponent<PriceShown>();
        state.price = price;
        state.missing = affordable ? 0 : price - balance;
    }
    ShowWords(label, affordable ? affordableWords : MissingWords(price - balance, narrow));
    SetActiveIfSet(earnMore, !affordable);
}
