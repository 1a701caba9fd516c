#pragma once

// Steps the store and the character screens share.

// A free-coins reward: 200 coins, paid 10 at a time by a repeating call.
inline constexpr int kRewardCoins = 200;
// Pays one step and returns true; once all was paid it puts `counter` back to 0 and returns
// false, for the caller to stop its repeating call.
bool PayRewardStep(int& counter);

void PlayPopupSound();
// Home: the popup sound, then the game scene built again.
void ReloadGameScene();
