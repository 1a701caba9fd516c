#pragma once

// Which of the four characters the player owns. Character 0 is free; characters 1 to 3
// are owned once bought ("Purchase", "Purchase2", "Purchase3" hold 1).
inline constexpr int kCharacterCount = 4;

bool IsCharacterOwned(int character);
// Stores the purchase; a character outside 1-3 is never stored.
void SetCharacterOwned(int character);
