#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What a price button last told: its price and the coins the balance lacks for it (0 when
// it pays), for whoever reads the screen.
class PriceShown : public engine::Component {
public:
    int price = 0;
    int missing = 0;
};

// A buy button that tells whether the balance pays for it. With enough coins it can be
// pressed and shows its own words (the price); short of coins it is greyed, tells how many
// coins are missing and shows the way to earn them beside it.
struct PriceTag {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> earnMore;  // the video offer beside it, when it has one
    bool narrow = false;  // the missing coins take two lines

    void Show(int price, int balance, const std::string& affordableWords) const;
};

// "Need 380 more", or over two lines for a narrow button.
std::string MissingWords(int missing, bool narrow = false);
