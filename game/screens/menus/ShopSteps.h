#pragma once

// Steps the store and the character screens share.

// A free-coins reward: 200 coins, stored at once and then counted up 10 at a time.
inline constexpr int kRewardCoins = 200;
inline constexpr int kRewardCountStep = 10;

void PlayPopupSound();
// Home: the popup sound, then the game scene built again.
void ReloadGameScene();
