/*
 * Tracks the coins still to be counted, trimming the last step so they end at zero.
 */
#include "game/screens/menus/CoinCountUp.h"

#include <algorithm>

#include "game/progress/Saturating.h"

void CoinCountUp::Add(int coins) { uncounted_ = SaturatingAdd(uncounted_, coins); }

bool CoinCountUp::Step() {
    if (uncounted_ == 0) return false;
    uncounted_ -= std::min(step_, uncounted_);
    return true;
}
