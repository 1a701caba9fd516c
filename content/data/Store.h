#pragma once

#include <array>

#include "content/data/DataField.h"

namespace content {

// Prices of the store and the characters, from content/data/store.json. An ordinary run
// earns about 150 to 320 coins, so a first level comes after two or three runs and a first
// character after about ten.
struct StorePrices {
    std::array<int, 6> levelPrices{};  // levels 1 to 6, the same for every power-up
    // Seconds one level adds: magnet, jetpack, double coins, double score.
    std::array<float, 4> extraSecondsPerLevel{};
    std::array<int, 3> characterPrices{};  // characters 1 to 3
};

StorePrices ReadStorePrices(const DataField& table);

}  // namespace content
