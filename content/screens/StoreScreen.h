#pragma once

#include "engine/core/Template.h"

namespace content {

// The power-up store (StoreManagers): a card per power-up with its picture, a six-segment
// level bar, the seconds of the next level and a buy button with the price
// ("BuyMagnetButton", "BuyJetpackButton", "BuyDoubleCoinsButton", "BuyDoubleScoreButton");
// the balance at the top; "BackButton" (back one screen), "StoreHomeButton", "StoreCharactersButton";
// free coins for a video ("StoreFreeCoinsButton", then "StoreWatchButton").
engine::Template PowerUpStoreScreen();

}  // namespace content
