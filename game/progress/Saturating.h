#pragma once

#include <climits>

// Growing counts (coins, score, charges, counters) stop at the largest int instead of
// wrapping, and never go below `floor`.
constexpr int SaturatingAdd(int value, int amount, int floor = 0) {
    const long long sum = static_cast<long long>(value) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < floor) return floor;
    return static_cast<int>(sum);
}
