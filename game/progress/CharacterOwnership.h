#pragma once

// Which of the four characters the player owns. Character 0 is free; characters 1 to 3
// are owned once bought ("Purchase", "Purchase2", "Purchase3" hold 1).
inline constexpr int kCharacterCount = 4;

class GameStats;

bool IsCharacterOwned(int character);
// Stores the purchase; a character outside 1-3 is never stored.
void SetCharacterOwned(int character);
// Pays the price, stores the purchase and selects the character, all in one commit; false,
// paying nothing, when the balance is short of the price.
bool BuyCharacter(GameStats& stats, int character, int price);
